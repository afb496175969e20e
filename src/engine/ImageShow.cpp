#include "engine/ImageShow.h"

#include <algorithm>
#include <new>

#include "bitmap/DisplaySurface.h"
#include "display/FrameLog.h"
#include "image/ExifInfo.h"
#include "image/DecodeImageFile.h"
#include "image/ImageError.h"
#include "image/ReadOrientation.h"
#include "image/RotateBitmap.h"
#include "motion/BlurredBackdrop.h"
#include "motion/FaceDetector.h"
#include "platform/Clock.h"
#include "motion/MotionPresenter.h"
#include "motion/PortraitPair.h"
#include "filters/RepeatableFilter.h"
#include "platform/RegularFile.h"
#include "platform/TerminationRequest.h"
#include "platform/UserDialogs.h"
#include "transitions/RunTransition.h"

namespace {
// Moving an empty bitmap in frees the pixel memory, not only the size.
void Release(FrameBitmap& bitmap) { bitmap = FrameBitmap(); }
}  // namespace

ImageShow::ImageShow(DisplaySurface& surface, UserDialogs& dialogs, Clock& clock, TExifInfo& exif)
    : surface_(surface), dialogs_(dialogs), clock_(clock), exif_(exif) {}

void ImageShow::ResetPrefetch() {
  prefetchRequest_.Cancel();
  plannedPairFile_.clear();
  ResetPairAhead();
  prefetchKey_ = PrefetchKey{};
  prefetchFile_.clear();
  prefetchFailed_ = false;
  prefetchGuessed_ = false;
  Release(prefetchPicture_);
  pendingFitted_.reset();
  prefetchFitted_.reset();
  pendingFacts_.reset();
  prefetchFacts_.reset();
}

void ImageShow::ReleaseScreens() {
  Release(ScreenBitmap);
  Release(PreviousScreen);
  Release(NextScreen);
  Release(currentPicture_);
  Release(backdrop_);
  Release(aheadMotionSource_);
  Release(pairPicture_);
  pairShown_ = false;
  StopMotion();
  currentFitted_.reset();
  HasPreviousScreen = false;
}

bool ImageShow::Decode(const QString& path, FrameBitmap& into, SlideFileFacts& facts) {
  try {
    DecodeOptions options;
    options.Matte = Settings.Background;
    into = DecodeImageFile(path, options);
    facts = ReadSlideFileFacts(path);
    return true;
  } catch (const ImageError& e) {
    into = FrameBitmap();
    facts = ReadSlideFileFacts(path);
    ShowImageError(e.Message());
    return false;
  }
}

// The facts of path read on the decoder's worker after its pixels; the faces
// too when slides move, so the window's thread neither reads the file's XMP
// nor searches the picture.
BackgroundDecoder::Inspect ImageShow::ReadFactsOnWorker(const std::shared_ptr<SlideFileFacts>& facts,
                                                        const QString& path) const {
  const bool faces = Settings.Motion.KenBurns != KenBurnsStrength::Off;
  return [facts, path, faces](const FrameBitmap& decoded) {
    *facts = ReadSlideFileFacts(path);
    if (faces) ReadSlideFaces(*facts, decoded);
  };
}

bool ImageShow::DecodeNow(const QString& path, FrameBitmap& into) {
  currentFacts_.reset();
  if (Decoder == nullptr) {
    if (!PathExists(path)) return false;  // its turn shows nothing, without a message
    auto facts = std::make_shared<SlideFileFacts>();
    const bool decoded = Decode(path, into, *facts);
    currentFacts_ = std::move(facts);
    return decoded;
  }
  DecodeOptions options;
  options.Matte = Settings.Background;
  auto facts = std::make_shared<SlideFileFacts>();
  DecodeRequest request = Decoder->Start(path, options, {}, {}, ReadFactsOnWorker(facts, path));
  std::optional<DecodeResult> result = request.WaitFor(ReadBound);
  into = FrameBitmap();
  if (!result) {
    ReportNoAnswer(path);
    return false;
  }
  currentFacts_ = std::move(facts);
  if (result->Missing) return false;  // its turn shows nothing, without a message
  if (result->Error) {
    ShowImageError(result->Error->Message());
    return false;
  }
  into = std::move(result->Picture);
  return true;
}

void ImageShow::ReportNoAnswer(const QString& path) {
  if (TerminationRequested()) return;  // the close runs next; no box to answer
  ShowImageError(ImageError(path, QStringLiteral("ファイルが応答しません。")).Message());
}

void ImageShow::ShowImageError(const QString& text) {
  if (ReportImageError) {
    ReportImageError(text);
  } else {
    dialogs_.ShowError(text);
  }
}

ScreenLayout ImageShow::Layout() const {
  return ScreenLayout{Settings.MonitorWidth, Settings.MonitorHeight, Settings.Background, slide_.Filter};
}

// Made from the picture as stored, at the monitor's size turned the same way,
// and then turned upright: the whole decoded picture is never turned, and the
// backdrop is the same whether it was made ahead on the worker or here.
void ImageShow::MakeSlideBackdrop(const FrameBitmap& decoded, int orientation, int monitorWidth, int monitorHeight,
                                  FrameBitmap& backdrop) {
  const bool onItsSide = orientation == 90 || orientation == 270;
  MakeBlurredBackdrop(decoded, onItsSide ? monitorHeight : monitorWidth, onItsSide ? monitorWidth : monitorHeight,
                      backdrop);
  if (orientation != 0) RotateBitmap(backdrop, orientation);
}

const FrameBitmap* ImageShow::SlideBackdrop() {
  if (!Settings.Motion.Backdrop || currentPicture_.Empty()) return nullptr;
  if (backdropMade_) return &backdrop_;
  // Made once per slide, ahead on the worker when the picture was.
  if (aheadBackdrop_.Width == Settings.MonitorWidth && aheadBackdrop_.Height == Settings.MonitorHeight &&
      aheadBackdropOrientation_ == orientation_) {
    backdrop_ = std::move(aheadBackdrop_);
  } else {
    MakeSlideBackdrop(currentPicture_, orientation_, Settings.MonitorWidth, Settings.MonitorHeight, backdrop_);
  }
  Release(aheadBackdrop_);
  backdropMade_ = true;
  return &backdrop_;
}

void ImageShow::DecidePair() {
  pairShown_ = false;
  Release(pairPicture_);
  // The Increase pile lays one print per slide.
  if (slide_.PairFile.isEmpty() || slide_.Transition == TransitionKind::Increase) return;
  const PictureSize current{uprightWidth_, uprightHeight_};
  const MotionOptions& options = Settings.Motion;
  // Only a portrait on a landscape monitor can start a pair: nothing else is decoded.
  if (!DecidePortraitPair(options, Settings.MonitorWidth, Settings.MonitorHeight, 0, 2, current, current).Pair) return;
  try {
    FrameLogStep step("pair-decode");
    DecodeOptions decodeOptions;
    decodeOptions.Matte = Settings.Background;
    FrameBitmap second;
    int orientation = 0;
    if (Decoder != nullptr) {
      // Read on the worker like any slide (decoded ahead when the slide
      // was), waiting at most ReadBound; a file that fails or does not
      // answer is shown alone at its own turn.
      const QString file = slide_.PairFile;
      std::optional<DecodeResult> result;
      std::shared_ptr<SlideFileFacts> facts;
      if (pairAheadFile_ == file && (pairAheadResult_ || pairAheadRequest_.Active())) {
        result = pairAheadResult_ ? std::move(pairAheadResult_) : pairAheadRequest_.WaitFor(ReadBound);
        facts = std::move(pairAheadFacts_);
      } else {
        facts = std::make_shared<SlideFileFacts>();
        DecodeRequest request = Decoder->Start(
            file, decodeOptions, {}, {}, [facts, file](const FrameBitmap&) { *facts = ReadSlideFileFacts(file); });
        result = request.WaitFor(ReadBound);
      }
      ResetPairAhead();
      if (!result || result->Error) return;
      second = std::move(result->Picture);
      orientation = facts->Orientation;
    } else {
      if (!PathExists(slide_.PairFile)) return;
      second = DecodeImageFile(slide_.PairFile, decodeOptions);
      TExifInfo exif;
      orientation = ReadOrientation(exif, slide_.PairFile);
    }
    const bool onItsSide = orientation == 90 || orientation == 270;
    const PictureSize next{onItsSide ? second.Height : second.Width, onItsSide ? second.Width : second.Height};
    if (!DecidePortraitPair(options, Settings.MonitorWidth, Settings.MonitorHeight, 0, 2, current, next).Pair) return;
    pairPicture_ = std::move(second);
    pairOrientation_ = orientation;
    pairShown_ = true;
  } catch (...) {
    Release(pairPicture_);  // shown alone; the file's own turn reports it
  }
}

void ImageShow::FitPair(FrameBitmap& fitted, FilterContext& context) {
  const int margin = context.FrameMargin;
  const bool onItsSide = pairOrientation_ == 90 || pairOrientation_ == 270;
  const PictureSize first{uprightWidth_, uprightHeight_};
  const PictureSize second{onItsSide ? pairPicture_.Height : pairPicture_.Width,
                           onItsSide ? pairPicture_.Width : pairPicture_.Height};
  const int areaWidth = std::max(1, Settings.MonitorWidth - 2 * margin);
  const int areaHeight = std::max(1, Settings.MonitorHeight - 2 * margin);
  PairLayout layout = LayOutPortraitPair(areaWidth, areaHeight, first, second);
  if (Settings.Motion.KenBurns != KenBurnsStrength::Off && layout.First.Height > 0 && layout.Second.Height > 0) {
    // A moving pair is laid out larger, by as much as its tightest framing
    // zooms and the photos have pixels for, so the zoom stays sharp.
    const double zoom = std::min({ZoomFactor(Settings.Motion.KenBurns),
                                  static_cast<double>(first.Height) / layout.First.Height,
                                  static_cast<double>(second.Height) / layout.Second.Height});
    if (zoom > 1.0) {
      layout = LayOutPortraitPair(static_cast<int>(areaWidth * zoom), static_cast<int>(areaHeight * zoom), first,
                                  second);
    }
  }
  auto fitOf = [](const PairRect& place, PictureSize upright) {
    return FitResult{place.Width, place.Height, static_cast<double>(place.Height) / upright.Height};
  };
  const FrameBitmap left = PrepareFittedImage(currentPicture_, orientation_, fitOf(layout.First, first));
  const FrameBitmap right = PrepareFittedImage(pairPicture_, pairOrientation_, fitOf(layout.Second, second));
  ComposePortraitPair(left, right, layout, Settings.Background, fitted);
  Release(pairPicture_);
  // Filters that look at the picture's size see the pair as one picture.
  context.UprightWidth = fitted.Width;
  context.UprightHeight = fitted.Height;
}

bool ImageShow::ShowSlide(const Slide& slide) {
  pairShown_ = false;
  backdropMade_ = false;
  Release(aheadBackdrop_);
  if (slide.Place.File.isEmpty()) return false;
  FrameLogStep turn("show-slide");
  MarkFrameKind(FrameKind::Slide);
  slide_ = slide;
  const QString file = slide_.Place.File;

  const bool aheadForHere = prefetchKey_ == slide_.Key() && prefetchFile_ == file;
  bool noAnswer = false;
  if (aheadForHere && prefetchRequest_.Active()) {
    // Faster than the decoder: wait for it, but not for a file that never answers.
    FrameLogStep wait("wait-for-ahead");
    std::optional<DecodeResult> ahead = prefetchRequest_.WaitFor(ReadBound);
    if (ahead) TakePrefetch(std::move(*ahead));
    else noAnswer = true;
  } else {
    prefetchRequest_.Cancel();  // a picture for another position is not wanted
  }
  const bool fromPrefetch = aheadForHere && !prefetchPicture_.Empty();
  const bool failedAhead = aheadForHere && prefetchFailed_;
  bool decoded = true;
  currentFitted_.reset();
  if (fromPrefetch || failedAhead) {
    FrameLogStep("decoded-ahead");
    currentPicture_ = std::move(prefetchPicture_);
    currentFitted_ = std::move(prefetchFitted_);
    currentFacts_ = std::move(prefetchFacts_);
    if (currentFitted_) {
      aheadBackdrop_ = std::move(currentFitted_->Backdrop);
      aheadBackdropOrientation_ = currentFitted_->Orientation;
    }
    // A failure decoded ahead had its box then (a missing file has none).
    decoded = fromPrefetch;
  } else if (noAnswer) {
    decoded = false;
    currentFacts_.reset();
    ReportNoAnswer(file);
  } else {
    FrameLogStep decode("decode-at-turn");
    decoded = DecodeNow(file, currentPicture_);
  }
  Release(prefetchPicture_);
  prefetchFitted_.reset();
  pendingFitted_.reset();
  pendingFacts_.reset();
  prefetchFacts_.reset();
  prefetchFailed_ = false;
  if (!decoded) return false;  // the screen keeps the previous picture

  try {
    orientation_ = currentFacts_ ? currentFacts_->Orientation : ReadOrientation(exif_, file);
    const bool onItsSide = orientation_ == 90 || orientation_ == 270;
    uprightWidth_ = onItsSide ? currentPicture_.Height : currentPicture_.Width;
    uprightHeight_ = onItsSide ? currentPicture_.Width : currentPicture_.Height;
    StopMotion();
    DecidePair();
    ResetPairAhead();  // kept for this turn only

    if (slide_.Transition == TransitionKind::None) {
      ShowWithoutTransition();
    } else if (slide_.Transition == TransitionKind::Increase) {
      if (ShowWithIncrease) ShowWithIncrease(*this);
      else ShowWithoutTransition();
    } else {
      ShowWithTransition();
    }
  } catch (const std::bad_alloc&) {
    // Turning, fitting, filtering or a transition ran out of memory: the
    // picture is reported like an unreadable file, the working pictures of
    // the failed change are given back, and the show goes on.
    Release(NextScreen);
    Release(PreviousScreen);
    Release(currentPicture_);
    Release(pairPicture_);
    pairShown_ = false;
    ShowImageError(ImageError(file, OutOfMemoryReason()).Message());
    return false;
  }

  if (LayOutLabels) LayOutLabels();
  // The position may move while messages run; the caller plans the slide to
  // decode ahead afterwards, from the position as it is then.
  dialogs_.ProcessPendingMessages();
  return true;
}

// On the worker, with the decoded picture: reads the orientation, fits the
// picture and, when a filter is given, filters it. Draws no random numbers
// (the filter is repeatable or not given). Any failure leaves the picture empty: the show then
// fits it itself and reports what goes wrong.
void ImageShow::PrepareAhead(Prefitted& fitted, const FrameBitmap& decoded, const QString& file,
                             std::optional<FilterKind> filter, const FilterContext& planned, ColorRef background,
                             bool backdrop, KenBurnsStrength motion) {
  if (fitted.MonitorWidth <= 0 || fitted.MonitorHeight <= 0) return;
  try {
    TExifInfo exif;
    fitted.Orientation = ReadOrientation(exif, file);
    FilterContext context = planned;
    const ScreenLayout layout{fitted.MonitorWidth, fitted.MonitorHeight, background, filter.value_or(FilterKind::None)};
    PrepareSlideContext(decoded, fitted.Orientation, layout, context);
    fitted.Picture = FitSlide(decoded, fitted.Orientation, context);
    if (filter) ApplyFilter(*filter, fitted.Picture, context);
    fitted.Filter = filter;
    fitted.Context = context;
    if (motion != KenBurnsStrength::Off) {
      // The moving picture is reduced here too, as the show would reduce it
      // (PrepareMotion), so the slide change does not wait for it.
      const bool onItsSide = fitted.Orientation == 90 || fitted.Orientation == 270;
      const int uprightWidth = onItsSide ? decoded.Height : decoded.Width;
      const int uprightHeight = onItsSide ? decoded.Width : decoded.Height;
      const FitResult fit =
          FitImage(uprightWidth, uprightHeight, fitted.MonitorWidth, fitted.MonitorHeight, context.FrameMargin);
      const ReducedSize size = MotionSourceSize(uprightWidth, uprightHeight, fit.Width, fit.Height, motion);
      if (size.Width > fitted.Picture.Width && size.Height > fitted.Picture.Height) {
        const double scale = static_cast<double>(size.Width) / uprightWidth;
        fitted.MotionSource = PrepareFittedImage(decoded, fitted.Orientation, FitResult{size.Width, size.Height, scale});
        if (filter) ApplyFilter(*filter, fitted.MotionSource, context);
      }
    }
    if (backdrop)
      MakeSlideBackdrop(decoded, fitted.Orientation, fitted.MonitorWidth, fitted.MonitorHeight, fitted.Backdrop);
  } catch (...) {
    fitted.Picture = FrameBitmap();
  }
}

void ImageShow::DecodeAhead(const PlannedSlide& plan) {
  ResetPairAhead();
  plannedPairFile_ = plan.PairFile;
  prefetchKey_ = plan.Key;
  prefetchFile_ = plan.File;
  prefetchGuessed_ = plan.NewPass;
  const QString& file = plan.File;
  if (file.isEmpty()) return;
  if (Decoder == nullptr) {
    if (plan.NewPass || !PathExists(file)) return;  // a guess is not worth a wait on this thread
    auto facts = std::make_shared<SlideFileFacts>();
    prefetchFailed_ = !Decode(file, prefetchPicture_, *facts);
    prefetchFacts_ = std::move(facts);
    return;
  }
  DecodeOptions options;
  options.Matte = Settings.Background;
  // The worker also reads the orientation and fits the picture to the
  // monitor. When the filter of the next slide is known and draws no random
  // number, the worker filters it too; otherwise it fits it as for a filter
  // without frame margin, which is what most slides need.
  auto fitted = std::make_shared<Prefitted>();
  fitted->MonitorWidth = Settings.MonitorWidth;
  fitted->MonitorHeight = Settings.MonitorHeight;
  FilterContext planned;
  planned.ActiveTransition = plan.Transition.value_or(TransitionKind::None);
  planned.SlideshowRunning = Settings.SlideshowRunning;
  planned.IncFrame = Settings.IncFrame;
  const bool filterAhead = plan.Filter && plan.Transition && *plan.Transition != TransitionKind::Increase &&
                           FilterIsRepeatable(*plan.Filter);
  const std::optional<FilterKind> filter = filterAhead ? plan.Filter : std::nullopt;
  pendingFitted_ = fitted;
  auto fit = [fitted, file, filter, planned, background = Settings.Background, backdrop = Settings.Motion.Backdrop,
              motion = Settings.Motion.KenBurns](FrameBitmap& decoded) {
    PrepareAhead(*fitted, decoded, file, filter, planned, background, backdrop, motion);
  };
  auto facts = std::make_shared<SlideFileFacts>();
  pendingFacts_ = facts;
  prefetchRequest_ = Decoder->Start(
      file, options, [this](DecodeResult result) { TakePrefetch(std::move(result)); }, std::move(fit),
      ReadFactsOnWorker(facts, file));
}

void ImageShow::TakePrefetch(DecodeResult result) {
  std::shared_ptr<Prefitted> fitted = std::move(pendingFitted_);
  prefetchFacts_ = std::move(pendingFacts_);
  if (result.Error && prefetchGuessed_) {
    prefetchPicture_ = FrameBitmap();
    return;
  }
  if (result.Missing) {
    // Its turn shows nothing, without a message.
    prefetchPicture_ = FrameBitmap();
    prefetchFailed_ = true;
    return;
  }
  if (result.Error) {
    // Recorded before the box opens: a show that runs while it is open
    // finds the failure and shows no second box.
    prefetchPicture_ = FrameBitmap();
    prefetchFailed_ = true;
    ShowImageError(result.Error->Message());
    return;
  }
  prefetchPicture_ = std::move(result.Picture);
  if (fitted && !fitted->Picture.Empty()) prefetchFitted_ = std::move(fitted);
  DecodePairAhead();
}

void ImageShow::ResetPairAhead() {
  pairAheadRequest_.Cancel();
  pairAheadFile_.clear();
  pairAheadResult_.reset();
  pairAheadFacts_.reset();
}

void ImageShow::DecodePairAhead() {
  ResetPairAhead();
  if (Decoder == nullptr || plannedPairFile_.isEmpty() || !prefetchFacts_ || prefetchPicture_.Empty()) return;
  const int orientation = prefetchFacts_->Orientation;
  const bool onItsSide = orientation == 90 || orientation == 270;
  const PictureSize upright{onItsSide ? prefetchPicture_.Height : prefetchPicture_.Width,
                            onItsSide ? prefetchPicture_.Width : prefetchPicture_.Height};
  // Only a portrait on a landscape monitor can start a pair, as at its turn.
  if (!DecidePortraitPair(Settings.Motion, Settings.MonitorWidth, Settings.MonitorHeight, 0, 2, upright, upright).Pair)
    return;
  DecodeOptions options;
  options.Matte = Settings.Background;
  const QString file = plannedPairFile_;
  auto facts = std::make_shared<SlideFileFacts>();
  pairAheadFile_ = file;
  pairAheadFacts_ = facts;
  pairAheadRequest_ = Decoder->Start(
      file, options, [this](DecodeResult result) { pairAheadResult_ = std::move(result); }, {},
      [facts, file](const FrameBitmap&) { *facts = ReadSlideFileFacts(file); });
}

bool ImageShow::PrepareFitted(FrameBitmap& fitted, FilterContext& context, bool& filtered) {
  context = FilterContext{};
  context.ActiveTransition = slide_.Transition;
  context.SlideshowRunning = Settings.SlideshowRunning;
  context.IncFrame = Settings.IncFrame;
  filtered = false;
  Release(aheadMotionSource_);
  FrameLogStep step("fit");
  try {
    PrepareSlideContext(currentPicture_, orientation_, Layout(), context);
    const std::shared_ptr<Prefitted> ahead = std::move(currentFitted_);
    if (pairShown_) {
      FitPair(fitted, context);
      return true;
    }
    const bool sameScreen = ahead && !ahead->Picture.Empty() && ahead->Orientation == orientation_ &&
                            ahead->MonitorWidth == Settings.MonitorWidth &&
                            ahead->MonitorHeight == Settings.MonitorHeight;
    if (sameScreen && ahead->Filter == slide_.Filter && ahead->Context == context) {
      fitted = std::move(ahead->Picture);
      filtered = true;
      aheadMotionSource_ = std::move(ahead->MotionSource);
      aheadMotionFiltered_ = true;
    } else if (sameScreen && !ahead->Filter && context.FrameMargin == 0) {
      fitted = std::move(ahead->Picture);
      aheadMotionSource_ = std::move(ahead->MotionSource);
      aheadMotionFiltered_ = false;
    } else {
      fitted = FitSlide(currentPicture_, orientation_, context);
    }
    return true;
  } catch (const ImageError& e) {
    pairShown_ = false;
    ShowImageError(ImageError(slide_.Place.File, e.Reason()).Message());
    return false;
  }
}

void ImageShow::StopMotion() {
  if (motionOnPresenter_) {
    // The next picture starts from the frame on screen (a transition, the
    // pile): it is drawn here first and shown as an ordinary frame, so the
    // screen and ScreenBitmap are the same picture again.
    if (presenterOnScreen_ && ScreenBitmap.Width == Settings.MonitorWidth &&
        ScreenBitmap.Height == Settings.MonitorHeight) {
      CatchUpScreen();
      surface_.PresentFrame(ScreenBitmap);
    }
    Presenter->EndMotion();
    motionOnPresenter_ = false;
    presenterOnScreen_ = false;
  }
  screenBehind_ = false;
  motionActive_ = false;
  Release(motionSource_);
}

void ImageShow::CatchUpScreen() {
  if (!screenBehind_) return;
  screenBehind_ = false;
  if (!motionActive_ || ScreenBitmap.Width != Settings.MonitorWidth || ScreenBitmap.Height != Settings.MonitorHeight)
    return;
  motionRenderer_.Draw(motionSource_, motionShown_, motionPlace_, motionHasBackdrop_ ? &backdrop_ : nullptr,
                       Settings.Background, ScreenBitmap);
}

bool ImageShow::PrepareMotion(const FrameBitmap& fitted, FilterContext& context, bool filtered, FrameBitmap& screen) {
  StopMotion();
  const KenBurnsStrength strength = Settings.Motion.KenBurns;
  if (strength == KenBurnsStrength::Off || slide_.Transition == TransitionKind::Increase) {
    Release(aheadMotionSource_);
    return false;
  }
  const int width = Settings.MonitorWidth, height = Settings.MonitorHeight;
  std::vector<FramingRect> faces;
  const FitResult fit = FitImage(uprightWidth_, uprightHeight_, width, height, context.FrameMargin);
  const ReducedSize size = MotionSourceSize(uprightWidth_, uprightHeight_, fit.Width, fit.Height, strength);
  const bool fromPhoto = !pairShown_ && size.Width > fitted.Width && size.Height > fitted.Height;
  bool sourceFiltered = false;
  if (fromPhoto && aheadMotionSource_.Width == size.Width && aheadMotionSource_.Height == size.Height) {
    // Reduced ahead on the worker with the fitted picture.
    motionSource_ = std::move(aheadMotionSource_);
    sourceFiltered = aheadMotionFiltered_;
  } else if (fromPhoto) {
    // More photo pixels than the place has: the zoomed framings stay sharp.
    FrameLogStep step("motion-source");
    const double scale = static_cast<double>(size.Width) / uprightWidth_;
    motionSource_ = PrepareFittedImage(currentPicture_, orientation_, FitResult{size.Width, size.Height, scale});
  } else {
    // A photo no larger than its place, or a pair (moved as the one
    // picture it is on screen): the fitted picture is the source.
    motionSource_.Assign(fitted);
  }
  if (!pairShown_ && currentFacts_) {
    // Read with the picture on the worker when the slide was decoded for a
    // moving show; here only without a worker, or when the motion was
    // switched on after the picture was read.
    if (!currentFacts_->FacesRead) {
      FrameLogStep step("faces");
      ReadSlideFaces(*currentFacts_, currentPicture_);
    }
    faces = SharesInPixels(currentFacts_->Faces, motionSource_.Width, motionSource_.Height);
  }
  Release(aheadMotionSource_);
  if (fromPhoto ? !sourceFiltered : !filtered) {
    FrameLogStep step("motion-filter");
    ApplyFilter(slide_.Filter, motionSource_, context);
  }
  const FitResult place = FitImage(motionSource_.Width, motionSource_.Height, width, height, context.FrameMargin);
  motionPlace_ = ScreenPlace{(width - place.Width) / 2, (height - place.Height) / 2, place.Width, place.Height};
  motionPath_ = PlanMotion(motionSource_.Width, motionSource_.Height, place.Width, place.Height, faces, strength);
  {
    FrameLogStep step("backdrop");
    motionHasBackdrop_ = SlideBackdrop() != nullptr;
  }
  FrameLogStep step("first-frame");
  screen.SetSize(width, height);
  motionRenderer_.Draw(motionSource_, motionPath_.Start, motionPlace_, motionHasBackdrop_ ? &backdrop_ : nullptr,
                       Settings.Background, screen);
  // The first frame is shown as an ordinary one (alone or at the end of the
  // transition); the presenter, when it takes the slide, draws the rest.
  motionShown_ = motionPath_.Start;
  motionOnPresenter_ = Presenter != nullptr &&
                       Presenter->BeginMotion(motionSource_, motionPlace_, motionHasBackdrop_ ? &backdrop_ : nullptr,
                                              Settings.Background);
  motionStartMs_ = clock_.MonotonicMs();
  motionActive_ = true;
  return true;
}

void ImageShow::DrawMotionFrame() {
  if (!motionActive_ || ScreenBitmap.Width != Settings.MonitorWidth || ScreenBitmap.Height != Settings.MonitorHeight)
    return;
  const std::int64_t elapsed = clock_.MonotonicMs() - motionStartMs_;
  const double t = Settings.MotionMs > 0 ? static_cast<double>(elapsed) / Settings.MotionMs : 1.0;
  const FramingRect framing = FramingAt(motionPath_, t);
  MarkFrameKind(FrameKind::Motion);
  if (motionOnPresenter_) {
    // Only the framing goes to the display; ScreenBitmap is drawn when read.
    motionShown_ = framing;
    screenBehind_ = true;
    presenterOnScreen_ = true;
    Presenter->PresentMotionFrame(framing);
    return;
  }
  {
    FrameLogStep step("motion-draw");
    motionRenderer_.Draw(motionSource_, framing, motionPlace_, motionHasBackdrop_ ? &backdrop_ : nullptr,
                         Settings.Background, ScreenBitmap);
  }
  surface_.PresentFrame(ScreenBitmap);
}

void ImageShow::ShowWithoutTransition() {
  FrameBitmap fitted;
  FilterContext context;
  bool filtered = false;
  if (!PrepareFitted(fitted, context, filtered)) return;
  if (!PrepareMotion(fitted, context, filtered, ScreenBitmap)) {
    ComposeScreen(ScreenBitmap, fitted, Layout(), context, filtered, SlideBackdrop());
  }
  surface_.PresentFrame(ScreenBitmap);
}

void ImageShow::ShowWithTransition() {
  FrameBitmap fitted;
  FilterContext context;
  bool filtered = false;
  if (!PrepareFitted(fitted, context, filtered)) return;
  // A moving slide on screen is left from its frame there, and the next
  // one comes in on its own first frame.
  if (HasPreviousScreen) PreviousScreen.Assign(ScreenBitmap);
  if (!PrepareMotion(fitted, context, filtered, ScreenBitmap)) {
    ComposeScreen(ScreenBitmap, fitted, Layout(), context, filtered, SlideBackdrop());
  }
  NextScreen.Assign(ScreenBitmap);
  const TransitionContext transition{ScreenBitmap, surface_, clock_, Settings.Background};
  if (HasPreviousScreen) {
    RunLoggedTransition(PreviousScreen, transition);
    surface_.PresentFrame(ScreenBitmap);
    Release(NextScreen);
    Release(PreviousScreen);
    motionStartMs_ = clock_.MonotonicMs();
  } else {
    PreviousScreen.SetSize(Settings.MonitorWidth, Settings.MonitorHeight);
    PreviousScreen.Fill(Settings.Background);
    RunLoggedTransition(PreviousScreen, transition);
    surface_.PresentFrame(ScreenBitmap);
    HasPreviousScreen = true;
    motionStartMs_ = clock_.MonotonicMs();
  }
}

void ImageShow::RunLoggedTransition(FrameBitmap& previous, const TransitionContext& transition) {
  FrameLogStep step("transition");
  MarkFrameKind(FrameKind::Transition);
  RunTransition(slide_.Transition, previous, NextScreen, transition);
  MarkFrameKind(FrameKind::Slide);
}
