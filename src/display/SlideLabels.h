#pragma once
// The labels as the slideshow drives them.

class SlideLabels {
 public:
  virtual ~SlideLabels() = default;
  virtual void LayOutLabels() = 0;
  virtual void ResetKeyGuide() = 0;    // the guide starts at its first line
  virtual void StopLabelTimers() = 0;  // the clock and guide timers
};
