#include "engine/ImageShow.h"

#include <algorithm>
#include <new>

#include "bitmap/DisplaySurface.h"
#include "image/ExifInfo.h"
#include "image/DecodeImageFile.h"
#include "image/ImageError.h"
#include "image/ReadOrientation.h"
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
  DecodeRequest request = Decoder->Start(path, options, {}, {}, [facts, path] { *facts = ReadSlideFileFacts(path); });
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

bool ImageShow::ShowSlide(const Slide& slide) {
  if (slide.Place.File.isEmpty()) return false;
  slide_ = slide;
  const QString file = slide_.Place.File;

  const bool aheadForHere = prefetchKey_ == slide_.Key() && prefetchFile_ == file;
  bool noAnswer = false;
  if (aheadForHere && prefetchRequest_.Active()) {
    // Faster than the decoder: wait for it, but not for a file that never answers.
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
    currentPicture_ = std::move(prefetchPicture_);
    currentFitted_ = std::move(prefetchFitted_);
    currentFacts_ = std::move(prefetchFacts_);
    // A failure decoded ahead had its box then (a missing file has none).
    decoded = fromPrefetch;
  } else if (noAnswer) {
    decoded = false;
    currentFacts_.reset();
    ReportNoAnswer(file);
  } else {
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
                             std::optional<FilterKind> filter, const FilterContext& planned, ColorRef background) {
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
  } catch (...) {
    fitted.Picture = FrameBitmap();
  }
}

void ImageShow::DecodeAhead(const PlannedSlide& plan) {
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
  auto fit = [fitted, file, filter, planned, background = Settings.Background](FrameBitmap& decoded) {
    PrepareAhead(*fitted, decoded, file, filter, planned, background);
  };
  auto facts = std::make_shared<SlideFileFacts>();
  pendingFacts_ = facts;
  prefetchRequest_ = Decoder->Start(
      file, options, [this](DecodeResult result) { TakePrefetch(std::move(result)); }, std::move(fit),
      [facts, file] { *facts = ReadSlideFileFacts(file); });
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
}

bool ImageShow::PrepareFitted(FrameBitmap& fitted, FilterContext& context, bool& filtered) {
  context = FilterContext{};
  context.ActiveTransition = slide_.Transition;
  context.SlideshowRunning = Settings.SlideshowRunning;
  context.IncFrame = Settings.IncFrame;
  filtered = false;
  try {
    PrepareSlideContext(currentPicture_, orientation_, Layout(), context);
    const std::shared_ptr<Prefitted> ahead = std::move(currentFitted_);
    const bool sameScreen = ahead && !ahead->Picture.Empty() && ahead->Orientation == orientation_ &&
                            ahead->MonitorWidth == Settings.MonitorWidth &&
                            ahead->MonitorHeight == Settings.MonitorHeight;
    if (sameScreen && ahead->Filter == slide_.Filter && ahead->Context == context) {
      fitted = std::move(ahead->Picture);
      filtered = true;
    } else if (sameScreen && !ahead->Filter && context.FrameMargin == 0) {
      fitted = std::move(ahead->Picture);
    } else {
      fitted = FitSlide(currentPicture_, orientation_, context);
    }
    return true;
  } catch (const ImageError& e) {
    ShowImageError(ImageError(slide_.Place.File, e.Reason()).Message());
    return false;
  }
}

void ImageShow::ShowWithoutTransition() {
  FrameBitmap fitted;
  FilterContext context;
  bool filtered = false;
  if (!PrepareFitted(fitted, context, filtered)) return;
  ComposeScreen(ScreenBitmap, fitted, Layout(), context, filtered);
  surface_.PresentFrame(ScreenBitmap);
}

void ImageShow::ShowWithTransition() {
  FrameBitmap fitted;
  FilterContext context;
  bool filtered = false;
  if (!PrepareFitted(fitted, context, filtered)) return;
  if (HasPreviousScreen) PreviousScreen.Assign(ScreenBitmap);
  ComposeScreen(ScreenBitmap, fitted, Layout(), context, filtered);
  NextScreen.Assign(ScreenBitmap);
  const TransitionContext transition{ScreenBitmap, surface_, clock_, Settings.Background};
  if (HasPreviousScreen) {
    RunTransition(slide_.Transition, PreviousScreen, NextScreen, transition);
    surface_.PresentFrame(ScreenBitmap);
    Release(NextScreen);
    Release(PreviousScreen);
  } else {
    PreviousScreen.SetSize(Settings.MonitorWidth, Settings.MonitorHeight);
    PreviousScreen.Fill(Settings.Background);
    RunTransition(slide_.Transition, PreviousScreen, NextScreen, transition);
    surface_.PresentFrame(ScreenBitmap);
    HasPreviousScreen = true;
  }
}
