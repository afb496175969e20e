#pragma once
// The close of the main window: a running slideshow stops, the controls are
// read, the library and the settings are saved and, in CD-making mode, the
// CD is finished. A close asked for while the sequence runs or while a
// data-folder copy is busy waits.
#include <functional>

#include "ui/MainWindowParts.h"

class CdMakingUi;

class WindowCloseSequence {
 public:
  // stopSlideshow stops a playing or paused slideshow, if there is one.
  WindowCloseSequence(MainWindowParts parts, CdMakingUi& cdMaking, std::function<void()> stopSlideshow);

  // Start-up has loaded the library: from now on a close saves it.
  void StartUpDone() { started_ = true; }
  // Runs the sequence; false keeps the window open.
  bool MayClose();
  // True while the sequence runs and once it has let the window close.
  bool IsClosing() const { return closing_ || closed_; }

 private:
  MainWindowParts parts_;
  CdMakingUi& cdMaking_;
  std::function<void()> stopSlideshow_;
  bool started_ = false;
  bool closing_ = false;
  bool closed_ = false;
};
