#pragma once
// What the list tabs ask of the window around them: whether the detail
// options that hold the lists are folded out, folding them out or in, and
// whether the display window is on screen (the lists then take no focus).
class ListTabsWindow {
 public:
  virtual bool IsDetailOptionsShown() const = 0;
  virtual void ToggleDetailOptions() = 0;
  virtual bool IsDisplayShowing() const = 0;

 protected:
  ~ListTabsWindow() = default;
};
