#include "ui/WindowCloseSequence.h"

#include "engine/StartUp.h"
#include "engine/StartUpClose.h"
#include "platform/TerminationRequest.h"
#include "ui/CdMakingUi.h"
#include "ui/QtUserDialogs.h"

WindowCloseSequence::WindowCloseSequence(MainWindowParts parts, CdMakingUi& cdMaking,
                                         std::function<void()> stopSlideshow)
    : parts_(std::move(parts)), cdMaking_(cdMaking), stopSlideshow_(std::move(stopSlideshow)) {}

bool WindowCloseSequence::MayClose() {
  if (closed_ || !started_) return true;
  // A termination signal can arrive while the sequence processes messages;
  // a data-folder copy in progress finishes first.
  if (closing_ || cdMaking_.IsBusy()) return false;
  closing_ = true;
  CloseHooks hooks;
  // The controls are read after the stop: while a slideshow runs, the effect
  // selectors show the effects in use, and the stop puts the configured ones back.
  hooks.StopSlideshowIfRunning = [this] {
    stopSlideshow_();
    parts_.CollectControls();
  };
  // Ended by a signal, the program asks nothing: the CD can be finished at
  // the next start in CD-making mode.
  hooks.FinishCdMaking = [this] { return TerminationRequested() || cdMaking_.FinishCdMaking(); };
  const bool mayClose = CloseSequence(parts_.Library, parts_.Context.Settings, parts_.Dialogs, hooks);
  closing_ = false;
  if (!mayClose) return false;
  closed_ = true;
  return true;
}
