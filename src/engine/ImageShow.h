#pragma once
// ImageShow: puts a slide on the screen (ShowSlide) and decodes the next one
// ahead (DecodeAhead). It owns the working pictures of the display; the slide
// comes from the slideshow as a value, the monitor from its owner, the
// slideshow engine.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/BackgroundDecoder.h"
#include "engine/FittedImage.h"
#include "bitmap/FrameBitmap.h"
#include "engine/PrefetchKey.h"
#include "engine/Slide.h"
#include "engine/SlideFileFacts.h"
#include "library/MotionOptions.h"
#include "motion/MotionFrame.h"
#include "motion/MotionFraming.h"

class Clock;
class DisplaySurface;
class MotionPresenter;
class TExifInfo;
class UserDialogs;
struct TransitionContext;

// The time between two frames of a moving slide.
inline constexpr int kMotionFrameMs = 16;

// The frame time for a display refreshed refreshHz times a second: one
// frame per refresh, at most 60 a second (the cost of a frame at 4K leaves
// no room for more) and never fewer than 30; an unknown rate counts as 60.
inline int MotionFrameInterval(double refreshHz) {
  if (!(refreshHz > 0)) return kMotionFrameMs;
  const int ms = static_cast<int>(1000.0 / refreshHz);
  return ms < kMotionFrameMs ? kMotionFrameMs : ms > 33 ? 33 : ms;
}

// What ShowSlide reads each time it runs, besides the slide.
struct ImageShowSettings {
  int MonitorWidth = 0;   // the monitor the main window is on
  int MonitorHeight = 0;
  ColorRef Background = 0;   // the display's background colour (BkColor)
  int IncFrame = 1;          // the Increase frame option
  bool SlideshowRunning = false;
  MotionOptions Motion;      // the living-photo options of the slideshow
  int MotionMs = 8000;       // how long a slide moves: the slide timer's interval
};

class ImageShow {
 public:
  ImageShow(DisplaySurface& surface, UserDialogs& dialogs, Clock& clock, TExifInfo& exif);

  ImageShowSettings Settings;
  // Lays out the labels with their new texts after every image.
  std::function<void()> LayOutLabels;
  // The Increase pile (transition 9); while unset, kind 9 shows without a transition.
  std::function<void(ImageShow&)> ShowWithIncrease;
  // Decodes the next file ahead off this thread, and fits it to the monitor
  // there too; while unset the prefetch decodes in place.
  BackgroundDecoder* Decoder = nullptr;
  // With a Decoder, the longest the show waits for a picture it needs now. A
  // file that has not been read by then (a network share that stopped
  // answering) counts as unreadable and the show goes on.
  std::chrono::milliseconds ReadBound{5000};
  // Shows the error box of a picture that cannot be shown. The window layer
  // sets a box that does not wait for OK, so the slide timer goes on while
  // it is open; while unset the dialogs' error box is used.
  std::function<void(const QString&)> ReportImageError;
  // A display that draws moving slides itself; while unset, or when it
  // refuses a slide, each frame is drawn here and presented on the surface.
  MotionPresenter* Presenter = nullptr;

  // Shows slide with its filter and transition, lays out the labels and lets
  // pending messages run. False when nothing was shown: no file there, a
  // missing file, or a picture that cannot be shown (its box is open and the
  // screen keeps what it showed); then nothing is worth decoding ahead.
  bool ShowSlide(const Slide& slide);
  // Starts decoding the planned next slide ahead (on the Decoder, or in place
  // without one), to be taken by the show whose slide has the same key and file.
  void DecodeAhead(const PlannedSlide& next);
  // The box of a picture that cannot be shown (ReportImageError or else the
  // dialogs' error box); the show goes on with the next tick.
  void ShowImageError(const QString& text);

  // At load and stop: nothing prefetched since; a decode ahead still in
  // flight is dropped without waiting for it.
  void ResetPrefetch();
  // At stop: frees the pixel memory of the working pictures.
  void ReleaseScreens();

  // The two show paths, also used by the Increase pile.
  void ShowWithoutTransition();
  void ShowWithTransition();

  // The slide ShowSlide was last given a file for, even when it could not be shown.
  const Slide& CurrentSlide() const { return slide_; }
  const QString& CurrentImageFile() const { return slide_.Place.File; }
  const FrameBitmap& CurrentPicture() const { return currentPicture_; }
  const FrameBitmap& PrefetchPicture() const { return prefetchPicture_; }
  const PrefetchKey& Prefetch() const { return prefetchKey_; }
  // With pan and zoom on, the slide on screen moves: DrawMotionFrame draws
  // and presents its frame at the clock's time, from the end of its
  // transition (the start framing) to MotionMs later (the end framing).
  bool MotionActive() const { return motionActive_; }
  void DrawMotionFrame();
  // While the Presenter draws a moving slide, ScreenBitmap keeps the frame
  // it was last drawn with here; this draws the frame now on screen into it
  // (the one this object would have drawn itself). Call it before reading
  // ScreenBitmap's pixels; cheap when it is already up to date.
  void CatchUpScreen();
  // The moving slide's path, for the labels of a test or a report.
  const MotionPath& CurrentMotion() const { return motionPath_; }

  // The slide on screen shows its picture and the pair file side by side.
  bool ShowsPair() const { return pairShown_; }
  int Orientation() const { return orientation_; }
  // What was read from the current slide's file besides its pixels, on the
  // worker with the picture; null when its read did not answer.
  const SlideFileFacts* CurrentFacts() const { return currentFacts_.get(); }
  int UprightWidth() const { return uprightWidth_; }
  int UprightHeight() const { return uprightHeight_; }

  FrameBitmap ScreenBitmap;
  FrameBitmap PreviousScreen;
  FrameBitmap NextScreen;
  bool HasPreviousScreen = false;

 private:
  // Decodes path over the background; on failure shows the error and returns false.
  bool Decode(const QString& path, FrameBitmap& into, SlideFileFacts& facts);
  // Decode on the worker when there is one, waiting at most ReadBound.
  bool DecodeNow(const QString& path, FrameBitmap& into);
  BackgroundDecoder::Inspect ReadFactsOnWorker(const std::shared_ptr<SlideFileFacts>& facts,
                                               const QString& path) const;
  // Reports a file the worker did not read within ReadBound (nothing while
  // the process is being ended).
  void ReportNoAnswer(const QString& path);
  // The fitted, upright picture and its filter context; false after an error
  // box. filtered: the picture has been through the active filter already.
  bool PrepareFitted(FrameBitmap& fitted, FilterContext& context, bool& filtered);
  ScreenLayout Layout() const;
  // With the backdrop option on: the current picture blurred over the whole
  // monitor, to compose the slide on; else null (the background colour).
  const FrameBitmap* SlideBackdrop();
  // Decodes the slide's pair file and keeps it when the two make a pair on
  // this monitor. A pair file that cannot be read is left for its own turn.
  void DecidePair();
  // With pairs on: once the picture decoded ahead is back and is upright
  // portrait on a landscape monitor, starts decoding its planned pair file
  // too, so its turn does not wait for that decode.
  void DecodePairAhead();
  void ResetPairAhead();
  // The pair as one picture, fitted inside the frame margin of context.
  void FitPair(FrameBitmap& fitted, FilterContext& context);
  // With pan and zoom on: prepares the moving picture of the slide (reduced
  // no further than its tightest framing needs, filtered, its faces found
  // and its path planned) and draws its first frame into screen. False when
  // the slide does not move (option off, or the Increase pile).
  bool PrepareMotion(const FrameBitmap& fitted, FilterContext& context, bool filtered, FrameBitmap& screen);
  void StopMotion();
  // Runs the slide's transition from previous to NextScreen, its frames
  // marked as transition frames in the frame log.
  void RunLoggedTransition(FrameBitmap& previous, const TransitionContext& transition);
  // Keeps the picture decoded ahead, or reports why it failed (a guessed
  // first slide of the next pass fails silently: it is decoded again and
  // reported at its turn, as it would have been without the guess).
  void TakePrefetch(DecodeResult result);

  // The decoded picture fitted on the worker: through the planned filter
  // when that filter is known and repeatable (Filter is its kind, Context the
  // one it ran with), else for a filter without frame margin (Filter empty).
  // The show takes it only when its own orientation, monitor, filter and
  // context are the same, so the screen is the one of working at show time.
  struct Prefitted {
    int Orientation = 0;
    int MonitorWidth = 0;
    int MonitorHeight = 0;
    std::optional<FilterKind> Filter;
    FilterContext Context;
    FrameBitmap Picture;
    FrameBitmap Backdrop;  // the blurred backdrop, when it was wanted
    // With pan and zoom on: the photo reduced for its motion (through Filter
    // like Picture), when its framings need more pixels than Picture has.
    FrameBitmap MotionSource;
  };
  static void PrepareAhead(Prefitted& fitted, const FrameBitmap& decoded, const QString& file,
                           std::optional<FilterKind> filter, const FilterContext& planned, ColorRef background,
                           bool backdrop, KenBurnsStrength motion);
  static void MakeSlideBackdrop(const FrameBitmap& decoded, int orientation, int monitorWidth, int monitorHeight,
                                FrameBitmap& backdrop);

  DisplaySurface& surface_;
  UserDialogs& dialogs_;
  Clock& clock_;
  TExifInfo& exif_;

  Slide slide_;
  FrameBitmap currentPicture_;
  FrameBitmap backdrop_;  // the current slide's blurred backdrop
  FrameBitmap aheadBackdrop_;  // made ahead on the worker, until the slide wants it
  int aheadBackdropOrientation_ = 0;
  bool backdropMade_ = false;  // backdrop_ is the current slide's
  // The moving slide.
  MotionFrameRenderer motionRenderer_;
  FrameBitmap motionSource_;
  FrameBitmap aheadMotionSource_;  // reduced ahead on the worker, until the slide's motion takes it
  bool aheadMotionFiltered_ = false;  // aheadMotionSource_ has been through the slide's filter
  MotionPath motionPath_;
  ScreenPlace motionPlace_;
  bool motionHasBackdrop_ = false;
  bool motionActive_ = false;
  bool motionOnPresenter_ = false;  // the Presenter draws this slide's frames
  bool screenBehind_ = false;       // ScreenBitmap is older than the frame on screen
  bool presenterOnScreen_ = false;  // the screen shows a frame the Presenter drew
  FramingRect motionShown_;         // the framing of the frame on screen
  std::int64_t motionStartMs_ = 0;
  FrameBitmap pairPicture_;  // the second picture of a pair, as decoded
  int pairOrientation_ = 0;
  QString plannedPairFile_;  // the pair file of the slide decoded ahead
  QString pairAheadFile_;    // the pair file decoded ahead, for that slide's turn
  DecodeRequest pairAheadRequest_;
  std::optional<DecodeResult> pairAheadResult_;  // handed back by the worker
  std::shared_ptr<SlideFileFacts> pairAheadFacts_;  // written by the worker beside it
  bool pairShown_ = false;
  FrameBitmap prefetchPicture_;
  DecodeRequest prefetchRequest_;  // the decode ahead while it runs
  PrefetchKey prefetchKey_;
  QString prefetchFile_;  // the file decoded ahead for prefetchKey_
  bool prefetchGuessed_ = false;  // prefetchFile_ is a guessed first slide of the next pass
  // Written by the worker; read only once its request has come back.
  std::shared_ptr<Prefitted> pendingFitted_;
  std::shared_ptr<Prefitted> prefetchFitted_;  // beside prefetchPicture_
  std::shared_ptr<Prefitted> currentFitted_;   // beside currentPicture_, until it is shown
  std::shared_ptr<SlideFileFacts> pendingFacts_;   // written by the worker of the decode ahead
  std::shared_ptr<SlideFileFacts> prefetchFacts_;  // beside prefetchPicture_
  std::shared_ptr<SlideFileFacts> currentFacts_;   // of the current slide's file
  bool prefetchFailed_ = false;  // the prefetched file failed and its error was shown
  int orientation_ = 0;
  int uprightWidth_ = 0;
  int uprightHeight_ = 0;
};
