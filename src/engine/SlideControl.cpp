/*
 * Runs the slideshow through the ports: the play state goes Idle, then Starting, then Playing or
 * Paused, and back to Idle on a stop. Each tick of the slide timer steps the image index of the
 * play lists and rebuilds them at the end of a pass. It also counts slides toward the next draw of
 * shuffled effects. Start and folder commands call ProcessPendingMessages, which can run other
 * commands in the middle. So afterwards they check state_, stopRequested_, timerReady_ and
 * folderChangeInProgress_ before going on.
 */
#include "engine/SlideControl.h"

#include <QFileInfo>

#include "library/OptionItems.h"

// StartSlideshow shows this when the folder list has rows but none of them is marked.
const char* const kNoMarkedFolderMessage =
    "スライドショーを実行するためのリストが作成できませんでした。\r"
    "フォルダリストの「フォルダ名」のチェックが全て外れています。\r"
    "1つ以上のチェックが必要です。";

namespace {

// The values of TimingIdx as DrawsEffects reads them: 0 draws on a folder change or when the count
// passes ChangeNum, 1 draws only on a folder change, and 2 draws only on the count. Any other
// value never draws.
enum TimingRule : int { kTimingFolderAndCount = 0, kTimingFolder = 1, kTimingCount = 2 };

// The folder of a file, without trailing separator; empty for an empty path.
QString FolderOf(const QString& file) {
  // With no image shown, the last-played folder is recorded as empty too, not worked out from an
  // empty path.
  if (file.isEmpty()) return QString();
  return QFileInfo(file).absolutePath();
}

}  // namespace

// For example, Paused gives the start caption and a visible stop item, with the image menu shown
// and enabled. Playing gives the pause caption and hides the image menu. The folder menu is hidden
// when the image order is kOrderLoopOrAll, where the end of a pass reshuffles one list instead of
// moving to another folder.
SlideMenuState ComputeSlideMenuState(PlayState state, const SlideshowOptions& options) {
  SlideMenuState s;
  const bool playing = state == PlayState::Playing;
  s.SlideCaption = playing ? QStringLiteral("スライドショー一時停止(&S)")
                           : QStringLiteral("スライドショー開始(&S)");
  s.StopVisible = playing || state == PlayState::Paused;
  s.ImageMenuVisible = !playing;
  s.ImageMenuEnabled = !playing;
  s.FolderMenuVisible = options.cbImg != kOrderLoopOrAll;
  s.LabelMenuVisible = options.UseLabel;
  return s;
}

// The initializer reads ports_ after the move, which works because ports_ is declared before
// slideTimer_. The handler captures this, and the timer it sits on is owned by slideTimer_, so it
// dies with the control.
SlideControl::SlideControl(SlideControlPorts ports)
    : ports_(std::move(ports)), slideTimer_(ports_.Timers->CreateTimer()) {
  slideTimer_->SetHandler([this] { OnSlideTimer(); });
}

// A screen saver hold still taken when the control goes away is released here.
SlideControl::~SlideControl() { RestoreScreenSaver(); }

void SlideControl::StartOrPause() {
  switch (state_) {
    case PlayState::Idle:
    case PlayState::Paused: StartSlideshow(); break;
    case PlayState::Playing: PauseSlideshow(); break;
    case PlayState::Starting: break;
  }
}

void SlideControl::SetEffects(FilterKind filter, TransitionKind transition) {
  activeFilter_ = filter;
  activeTransition_ = transition;
  ports_.Effects->ShowEffects(filter, transition);
}

void SlideControl::StartSlideshow() {
  if (state_ != PlayState::Idle && state_ != PlayState::Paused) return;
  SlidePlayLists& lists = *ports_.PlayLists;
  stopRequested_ = false;
  // An empty folder list starts nothing and shows no message.
  if (lists.FolderListRowCount() == 0) return;
  if (lists.MarkedFolderRowCount() == 0) {
    ports_.Dialogs->ShowInformation(QString::fromUtf8(kNoMarkedFolderMessage));
    return;
  }
  const PlayState before = state_;
  // Queued commands may run here, including a stop or another start.
  ProcessPendingMessages();
  // A command that ran meanwhile (a stop, another start) has taken over.
  if (state_ != before || stopRequested_) return;
  // Setting Starting makes StartOrPause ignore a second start until this one ends.
  const bool resume = state_ == PlayState::Paused;
  state_ = PlayState::Starting;

  if (resume) {
    // Resuming brings back the effects that PauseSlideshow saved. It clears the previous screen so
    // that an Increase transition does not build on the plain picture shown while paused.
    SetEffects(pausedFilter_, pausedTransition_);
    if (activeTransition_ == TransitionKind::Increase) ports_.Pictures->ForgetPreviousScreen();
    if (ports_.Music->MusicActive()) {
      ports_.Music->StartBgm();
      ports_.Music->RestartArtworkTimer();
    }
  } else {
    // StartPlayLists has already shown its own message when it returns false.
    if (!lists.StartPlayLists()) {
      state_ = PlayState::Idle;
      return;
    }
    if (ports_.Music->MusicActive()) ports_.Music->StartBgm();
    // A selector without a selection (position -1) configures nothing.
    const int filterPosition = ports_.Effects->FilterSelectorPosition();
    const int transitionPosition = ports_.Effects->TransitionSelectorPosition();
    configuredFilter_ = filterPosition >= 0 ? std::optional(FilterKindAt(filterPosition)) : std::nullopt;
    configuredTransition_ =
        transitionPosition >= 0 ? std::optional(TransitionKindAt(transitionPosition)) : std::nullopt;
    FilterKind filter = configuredFilter_.value_or(FilterKind::None);
    TransitionKind transition = configuredTransition_.value_or(TransitionKind::None);
    // Until the first draw the filter in force is the selector's position.
    activeFilter_ = filter;
    // A Shuffle selector is shown to the user as the first drawn kind, but configuredFilter_ and
    // configuredTransition_ keep Shuffle so that later ticks go on drawing.
    if (configuredFilter_ == FilterKind::Shuffle) filter = ports_.Effects->DrawShuffleFilter();
    if (configuredTransition_ == TransitionKind::Shuffle) {
      transition = ports_.Effects->DrawShuffleTransition();
    } else {
      ports_.Effects->SetIncreaseFilterFromOptions();
    }
    SetEffects(filter, transition);
    if (activeTransition_ == TransitionKind::Increase) ports_.Pictures->ForgetPreviousScreen();
    ports_.Display->ShowLoading();
    ports_.Labels->ResetKeyGuide();
    // The first slide counts as one toward ChangeNum.
    effectChangeCount_ = 1;
  }

  ports_.Labels->LayOutLabels();
  ProcessPendingMessages();
  // A stop that arrived meanwhile has hidden the display; do not bring it back.
  if (!stopRequested_) {
    if (!ports_.Display->IsShowing()) {
      ports_.Display->ShowFullScreen();
      ports_.Display->MakeTopmost();
      contextMenuPending_ = false;
    }
    // A picture that cannot be decoded is reported by the picture path; the
    // start still completes and the next tick goes on with the next image.
    ShowCurrentSlide();
    if (activeTransition_ == TransitionKind::Increase) ports_.Display->ShowLoading();
  }
  // If a stop ran during the messages above, it ran while the state was Starting. Stopping again
  // undoes the effects and display that this start set up after that.
  if (stopRequested_) {
    StopSlideshow();
    return;
  }
  ports_.Labels->LayOutLabels();
  ports_.Display->HideLoading();
  ports_.Shell->GiveArrowKeysToVolume(true);
  if (ports_.Shell->NoSaver()) SuppressScreenSaver();
  ports_.Display->FocusDisplay();
  ports_.Shell->SetPointerHidden(true);
  // The timer starts only after the first slide is on screen, so the first tick comes one full
  // interval later.
  slideTimer_->SetInterval(SlideTimerInterval(Options()));
  slideTimer_->Start();
  state_ = PlayState::Playing;
  stopRequested_ = false;
}

void SlideControl::PauseSlideshow() {
  if (state_ == PlayState::Paused || state_ == PlayState::Idle) return;
  // The current effects are saved and then set to none. Stepping while paused shows plain
  // pictures, and the redraw below shows the current one that way.
  slideTimer_->Stop();
  state_ = PlayState::Paused;
  pausedTransition_ = activeTransition_;
  pausedFilter_ = activeFilter_;
  SetEffects(FilterKind::None, TransitionKind::None);
  if (ports_.Music->MusicActive()) ports_.Music->PauseBgm();
  ShowCurrentSlide();
  ports_.Shell->SetPointerHidden(false);
  ports_.Labels->LayOutLabels();
}

void SlideControl::StopSlideshow() {
  const SlideshowOptions& o = Options();
  SlidePlayLists& lists = *ports_.PlayLists;
  // This is set first, so that a start waiting in ProcessPendingMessages sees the stop when it
  // returns.
  stopRequested_ = true;

  slideTimer_->Stop();
  ports_.Labels->StopLabelTimers();
  ports_.Music->StopMusicTimers();
  effectChangeCount_ = 0;

  // Only a show that got as far as playing is recorded as the last played.
  if (state_ == PlayState::Playing || state_ == PlayState::Paused) {
    const QString shown = ports_.Pictures->CurrentImageFile();
    ports_.Preview->RecordLastPlayed(shown, FolderOf(shown), ports_.Music->CurrentBgmFile());
  }
  ports_.Music->StopBgm();

  ports_.Shell->SetPointerHidden(false);
  ports_.Shell->GiveArrowKeysToVolume(false);
  RestoreScreenSaver();

  state_ = PlayState::Idle;
  ports_.Pictures->ClearScreenAfterStop();
  ports_.Display->HideAllLabels();

  // The selectors get back the configured kinds, such as Shuffle rather than the last drawn kind.
  // When nothing was configured, they keep the kinds in force.
  SetEffects(configuredFilter_.value_or(activeFilter_), configuredTransition_.value_or(activeTransition_));
  configuredFilter_.reset();
  configuredTransition_.reset();
  ports_.Effects->ClearIncreaseFilter();
  ports_.Effects->EmptyEffectBags();

  // The next start resumes at the folder (and image) that was playing.
  if (o.cbImg != kOrderLoopOrAll && (o.cbDir == kOrderFromSelected || o.cbDir == kOrderLoopOrAll)) {
    if (lists.FolderCount() > 0) ports_.Preview->SelectFolderRowOfPlayIndex(lists.FolderPlayIndex());
    const int keep = o.cbImg == kOrderFromSelected ? lists.CurrentImageIndex() : 0;
    ports_.Preview->BuildCurrentFolderImages();
    // The index is set after the rebuild, so it points into the rebuilt list.
    lists.SetCurrentImageIndex(keep);
  } else {
    ports_.Preview->BuildCurrentFolderImages();
    lists.SetCurrentImageIndex(ports_.Preview->SavedPreviewPosition());
  }
  lists.EmptyFolderPlayList();
  if (ports_.Music->MusicActive()) ports_.Music->ReturnBgmListAfterStop();

  ports_.Pictures->ResetPrefetchKey();
  ports_.Preview->RefreshPreview();

  ports_.Display->CloseDisplay();
  ports_.Shell->SetPointerHidden(false);
  ports_.Display->HideAllLabels();
  ports_.Pictures->ForgetPreviousScreen();
  // A stop can arrive during a folder command, so the flags that command set are cleared here.
  timerReady_ = true;
  folderChangeInProgress_ = false;
}

// Example: with ImageCount 10, UseLimit on and LimitNum 4, index 4 already ends the pass. The
// limit is ignored when the image order is kOrderLoopOrAll.
bool SlideControl::AtFolderEnd(int index) const {
  const SlideshowOptions& o = Options();
  if (index >= ports_.PlayLists->ImageCount()) return true;
  return o.UseLimit && o.cbImg != kOrderLoopOrAll && index >= o.LimitNum;
}

void SlideControl::OnSlideTimer() {
  // Ticks are skipped while a folder command or a volume command has timerReady_ off.
  if (!timerReady_ || state_ != PlayState::Playing) return;
  const SlideshowOptions& o = Options();
  SlidePlayLists& lists = *ports_.PlayLists;
  KeepDisplayInFront();
  const int next = lists.CurrentImageIndex() + 1;
  // The index is stored before the end check, and it is reset to 0 if the pass ends.
  lists.SetCurrentImageIndex(next);
  bool folderChanged = false;
  if (AtFolderEnd(next)) {
    bool hasImages = true;
    if (o.cbImg == kOrderLoopOrAll) {
      lists.ReshuffleAllImages();
    } else if (o.cbDir == kOrderLoopOrAll) {
      hasImages = lists.BuildImagePlayList();
    } else if (lists.FolderCount() > 0) {
      // The folder advances in a circle: with 3 folders, index 2 goes to 0.
      lists.SetFolderPlayIndex((lists.FolderPlayIndex() + 1) % lists.FolderCount());
      hasImages = lists.BuildImagePlayList();
    }
    lists.SetCurrentImageIndex(0);
    folderChanged = true;
    if (!hasImages) {
      // NextFolder searches on for a folder that exists and has images, and shows that folder's
      // first image itself.
      NextFolder();
      return;
    }
  }
  // The effects are drawn before the show, so the new slide comes in with them.
  EffectChange(folderChanged);
  ShowCurrentSlide();
  KeepDisplayInFront();
}

Slide SlideControl::CurrentSlide() const {
  const SlidePlayLists& lists = *ports_.PlayLists;
  Slide slide;
  slide.Place.ImageIndex = lists.CurrentImageIndex();
  slide.Place.File = lists.ImageAt(slide.Place.ImageIndex);
  slide.Place.ImageCount = lists.ImageCount();
  slide.Place.FolderIndex = lists.FolderPlayIndex();
  slide.Place.FolderCount = lists.FolderCount();
  slide.Filter = activeFilter_;
  slide.Transition = activeTransition_;
  // The entry after it may join it as a portrait pair; the pass's end is not crossed.
  if (Options().Motion.PortraitPair && !AtFolderEnd(slide.Place.ImageIndex + 1)) {
    slide.PairFile = lists.ImageAt(slide.Place.ImageIndex + 1);
  }
  return slide;
}

void SlideControl::ShowCurrentSlide() {
  if (folderChangeInProgress_) return;
  // Planned only now: messages that ran during the show may have moved the
  // position, and the plan follows the position as it is.
  if (ports_.Pictures->ShowSlide(CurrentSlide())) ports_.Pictures->DecodeAhead(PlanNextSlide());
}

PlannedSlide SlideControl::PlanNextSlide() const {
  const SlideshowOptions& o = Options();
  const SlidePlayLists& lists = *ports_.PlayLists;
  const int next = lists.CurrentImageIndex() + 1;
  PlannedSlide plan;
  if (!AtFolderEnd(next)) {
    plan.Key = PrefetchKey{lists.FolderPlayIndex(), next};
    plan.File = lists.ImageAt(next);
    // As CurrentSlide will name it when that slide is shown.
    if (o.Motion.PortraitPair && !AtFolderEnd(next + 1)) plan.PairFile = lists.ImageAt(next + 1);
    PlanEffects(plan);
    return plan;
  }
  // The same choices as the end of a pass in OnSlideTimer.
  plan.NewPass = true;
  if (o.cbImg == kOrderLoopOrAll) {
    plan.Key = PrefetchKey{lists.FolderPlayIndex(), 0};
    plan.File = lists.PeekFirstReshuffledImage();
  } else {
    int folder = lists.FolderPlayIndex();
    if (o.cbDir != kOrderLoopOrAll && lists.FolderCount() > 0) folder = (folder + 1) % lists.FolderCount();
    plan.Key = PrefetchKey{folder, 0};
    plan.File = lists.PeekFirstBuiltImage(folder);
  }
  PlanEffects(plan);
  return plan;
}

void SlideControl::PlanEffects(PlannedSlide& plan) const {
  // effectChangeCount_ + 1 is the count that EffectChange will test at the next tick, after its
  // increment.
  if (DrawsEffects(plan.NewPass, effectChangeCount_ + 1)) return;  // drawn at the tick: not known yet
  plan.Filter = activeFilter_;
  plan.Transition = activeTransition_;
}

bool SlideControl::DrawsEffects(bool folderChanged, int count) const {
  const SlideshowOptions& o = Options();
  // An empty optional compares unequal to Shuffle, so with nothing configured no draw ever
  // happens.
  if (configuredFilter_ != FilterKind::Shuffle && configuredTransition_ != TransitionKind::Shuffle) return false;
  const bool countReached = count > o.ChangeNum;
  switch (o.TimingIdx) {
    case kTimingFolderAndCount: return folderChanged || countReached;
    case kTimingFolder: return folderChanged;
    case kTimingCount: return countReached;
    default: return false;
  }
}

void SlideControl::EffectChange(bool folderChanged) {
  ++effectChangeCount_;
  // Example with ChangeNum 3 and TimingIdx 2: after the start the count is 1, and ticks raise it
  // to 2, 3 and then 4. At 4 it exceeds 3, new effects are drawn and the count goes back to 1, so
  // the effects change every third slide.
  if (!DrawsEffects(folderChanged, effectChangeCount_)) return;
  const bool shuffleFilter = configuredFilter_ == FilterKind::Shuffle;
  const bool shuffleTransition = configuredTransition_ == TransitionKind::Shuffle;
  FilterKind filter = activeFilter_;
  TransitionKind transition = activeTransition_;
  if (shuffleFilter) {
    filter = ports_.Effects->DrawShuffleFilter();
    effectChangeCount_ = 1;
  }
  if (shuffleTransition) {
    transition = ports_.Effects->DrawShuffleTransition();
    // A newly drawn Increase must not build on the screen of the earlier transition.
    if (transition == TransitionKind::Increase) ports_.Pictures->ForgetPreviousScreen();
    effectChangeCount_ = 1;
  }
  SetEffects(filter, transition);
}

bool SlideControl::StepToExistingFolder(int direction) {
  SlidePlayLists& lists = *ports_.PlayLists;
  const int count = lists.FolderCount();
  int index = lists.FolderPlayIndex();
  for (int step = 0; step < count; ++step) {
    // The double modulo keeps a negative step in range: with count 5, index 0 and direction -1,
    // ((-1 % 5) + 5) % 5 = 4. With count 0 the loop never runs, so no division by zero happens.
    index = ((index + direction) % count + count) % count;
    if (lists.FolderExists(index)) {
      lists.SetFolderPlayIndex(index);
      return true;
    }
  }
  return false;
}

bool SlideControl::BuildFromHereOrForward() {
  SlidePlayLists& lists = *ports_.PlayLists;
  // One pass over the play list at most: a list in which no folder exists or
  // holds images any more would otherwise be searched for ever.
  for (int tried = 0; tried < lists.FolderCount(); ++tried) {
    const bool hasImages = lists.BuildImagePlayList();
    lists.SetCurrentImageIndex(0);
    if (hasImages) return true;
    // Each failure moves one folder forward, and the tried counter bounds the search to one pass.
    if (!StepToExistingFolder(+1)) return false;
  }
  return false;
}

void SlideControl::FolderCommand(int direction) {
  SlidePlayLists& lists = *ports_.PlayLists;
  // With fewer than two folders there is nowhere to step.
  if (lists.FolderCount() < 2) return;
  timerReady_ = false;
  folderChangeInProgress_ = true;
  // Ticks and ShowCurrentSlide are held off while queued commands run.
  ProcessPendingMessages();
  if (state_ == PlayState::Idle) {  // stopped meanwhile
    folderChangeInProgress_ = false;
    timerReady_ = true;
    return;
  }
  const bool found = StepToExistingFolder(direction) && BuildFromHereOrForward();
  if (!found) {
    // Nothing left to show: the screen keeps its picture.
    folderChangeInProgress_ = false;
    timerReady_ = true;
    return;
  }
  // No effects are drawn while paused, because the pause keeps the effects at none.
  if (state_ != PlayState::Paused) EffectChange(true);
  // The flag is cleared before the show, because ShowCurrentSlide does nothing while it is set.
  folderChangeInProgress_ = false;
  ShowCurrentSlide();
  timerReady_ = true;
}

void SlideControl::NextFolder() { FolderCommand(+1); }
void SlideControl::PrevFolder() { FolderCommand(-1); }

void SlideControl::NextImage() {
  if (state_ == PlayState::Playing) return;  // stepping is for a paused slideshow
  const SlideshowOptions& o = Options();
  SlidePlayLists& lists = *ports_.PlayLists;
  const int next = lists.CurrentImageIndex() + 1;
  lists.SetCurrentImageIndex(next);
  if (AtFolderEnd(next)) {
    bool hasImages = true;
    // With a single folder, the end of the list wraps to index 0 of the same list with no rebuild.
    if (lists.FolderCount() > 1) {
      if (o.cbImg == kOrderLoopOrAll) {
        lists.ReshuffleAllImages();
      } else {
        lists.SetFolderPlayIndex((lists.FolderPlayIndex() + 1) % lists.FolderCount());
        hasImages = lists.BuildImagePlayList();
      }
    }
    lists.SetCurrentImageIndex(0);
    if (!hasImages) {
      NextFolder();
      return;
    }
  }
  ShowCurrentSlide();
}

void SlideControl::PrevImage() {
  if (state_ == PlayState::Playing) return;
  SlidePlayLists& lists = *ports_.PlayLists;
  int index = lists.CurrentImageIndex() - 1;
  // Before the first image, the index wraps to the last image of the same list, without changing
  // folder. An empty list gives 0.
  if (index < 0) index = std::max(lists.ImageCount() - 1, 0);
  lists.SetCurrentImageIndex(index);
  ShowCurrentSlide();
}

void SlideControl::KeepDisplayInFront() {
  SlideDisplay& d = *ports_.Display;
  if (!d.IsShowing()) return;
  if (!d.IsActiveWindow()) d.BringToForeground();
  if (!d.IsTopmost()) d.MakeTopmost();
}

bool SlideControl::BeginContextMenuRequest() {
  if (contextMenuPending_) return false;
  contextMenuPending_ = true;
  // The pause stops the slide timer, so the show does not move on while the menu is open.
  if (state_ == PlayState::Playing) PauseSlideshow();
  return true;
}

void SlideControl::OnMainWindowClick() {
  // IsActive is false while paused or stopped, so clicks then leave the pointer as it is.
  if (slideTimer_->IsActive()) ports_.Shell->TogglePointer();
}

void SlideControl::OnIntervalChanged() {
  const bool running = slideTimer_->IsActive();
  slideTimer_->SetInterval(SlideTimerInterval(Options()));
  // The timer is started again only if it was running, so a change of interval never sets a paused
  // or stopped show going.
  if (running) slideTimer_->Start();
}

void SlideControl::SuppressScreenSaver() {
  if (screenSaverSuppressed_ || ports_.Saver == nullptr) return;
  // The flag is true only when Inhibit succeeded, so RestoreScreenSaver releases only a hold that
  // was really taken.
  screenSaverSuppressed_ = ports_.Saver->Inhibit();
}

void SlideControl::RestoreScreenSaver() {
  if (!screenSaverSuppressed_) return;
  // The flag is cleared before UnInhibit, so a second call releases nothing.
  screenSaverSuppressed_ = false;
  if (ports_.Saver != nullptr) ports_.Saver->UnInhibit();
}
