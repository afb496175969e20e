/*
 * Lays each slide onto a pile of prints: ShowWithIncrease takes the show's current decoded picture
 * through MakePhoto (resized to print size, sharpened, filtered, turned upright), frames it,
 * places it at a random spot (tilted or not) on ScreenBitmap and cross-fades to the result. The
 * pile carries over between calls in ScreenBitmap and in the last photo, frame, position and angle
 * kept here, so the print that was newest can take the pile filter and be redrawn in place.
 * Release frees the kept pictures.
 */
#include "engine/IncreasePile.h"

#include <cstdlib>

#include "bitmap/BlitBitmap.h"
#include "bitmap/DisplaySurface.h"
#include "image/ImageError.h"
#include "engine/ImageShow.h"
#include "image/Resample.h"
#include "image/RotateBitmap.h"
#include "filters/ApplyFilter.h"
#include "filters/Sharpen.h"
#include "platform/Random.h"
#include "platform/UserDialogs.h"
#include "transitions/BlendTransitions.h"
#include "transitions/TiltPhoto.h"
#include "effects/TransitionKind.h"

namespace {

constexpr int kOverhang = 32;        // a print may stick out this far beyond an edge
constexpr int kMaxPositionDraws = 1000;
constexpr int kMaxTilt = 10;         // degrees either way
constexpr int kPhotoSharpen = 6;     // percent
constexpr int kCrossFadeSleepMs = 1;

// Assigning an empty bitmap drops the pixels; callers write ::Release because the member
// IncreasePile::Release hides this name.
void Release(FrameBitmap& bitmap) { bitmap = FrameBitmap(); }

// -10..+10 degrees in whole degrees, as 350..359 and 0..10.
int DrawTilt() {
  int angle = Random(360);
  while (angle > kMaxTilt && angle < 360 - kMaxTilt) angle = Random(360);
  return angle;
}

}  // namespace

IncreasePile::IncreasePile(DisplaySurface& surface, Clock& pacing, UserDialogs& dialogs)
    : surface_(surface), pacing_(pacing), dialogs_(dialogs) {}

void IncreasePile::Release() {
  ::Release(lastPhoto_);
  ::Release(lastFramed_);
}

// Draws from room + 2·kOverhang values shifted down by kOverhang, so a print may start up to
// kOverhang before the edge or end up to kOverhang past it. On a pile, draws within minDistance of
// previous are redrawn, at most kMaxPositionDraws times in all; after that the last draw stands
// even if close.
int IncreasePile::DrawPosition(int room, bool pileExists, int previous, int minDistance) const {
  int value = Random(room + 2 * kOverhang) - kOverhang;
  for (int draws = 1; pileExists && std::abs(value - previous) <= minDistance && draws < kMaxPositionDraws; ++draws)
    value = Random(room + 2 * kOverhang) - kOverhang;
  return value;
}

bool IncreasePile::MakePhoto(ImageShow& show, const PrintMeasures& print, FrameBitmap& photo) {
  const ImageShowSettings& s = show.Settings;
  const PhotoSize size = PhotoSizeFor(print, show.UprightWidth(), show.UprightHeight(), s.MonitorWidth, s.MonitorHeight);
  const int orientation = show.Orientation();
  // The decoded picture is not yet upright, so for 90 or 270 degrees its target size is the print
  // size turned; RotateBitmap at the end makes it upright.
  const bool onItsSide = orientation == 90 || orientation == 270;
  const int width = onItsSide ? size.Height : size.Width;
  const int height = onItsSide ? size.Width : size.Height;
  const FrameBitmap& decoded = show.CurrentPicture();
  try {
    // An exact size is copied; otherwise area averaging shrinks (Scale at most 1) and bilinear
    // sampling enlarges.
    if (width == decoded.Width && height == decoded.Height) {
      photo.Assign(decoded);
    } else if (size.Scale <= 1.0) {
      photo = ResampleArea(decoded, width, height);
    } else {
      photo = ResampleBilinear(decoded, width, height);
    }
  } catch (const ImageError& e) {
    // The error box is shown and false makes ShowWithIncrease return before anything new is drawn
    // or presented.
    show.ShowImageError(ImageError(show.CurrentImageFile(), e.Reason()).Message());
    return false;
  }
  Sharpen(photo, kPhotoSharpen);
  FilterContext context;
  context.ActiveTransition = TransitionKind::Increase;
  context.SlideshowRunning = s.SlideshowRunning;
  context.ScreenWidth = s.MonitorWidth;
  context.ScreenHeight = s.MonitorHeight;
  context.UprightWidth = show.UprightWidth();
  context.UprightHeight = show.UprightHeight();
  context.IncFrame = s.IncFrame;
  // The filter runs before the turn, while the context carries the upright size.
  ApplyFilter(show.CurrentSlide().Filter, photo, context);
  if (orientation != 0) RotateBitmap(photo, orientation);
  return true;
}

void IncreasePile::ShowWithIncrease(ImageShow& show, const IncreaseSettings& settings) {
  const ImageShowSettings& s = show.Settings;
  const int M = s.MonitorWidth, N = s.MonitorHeight;
  const PrintMeasures print = MeasurePrint(settings.IncFrame, settings.PhotoLongSize);
  const bool instant = print.Border == PrintBorder::Instant;
  FrameBitmap& screen = show.ScreenBitmap;

  // The pile goes on only when a previous screen exists at the monitor's current size; otherwise a
  // fresh background is filled.
  const bool pileExists = show.HasPreviousScreen && screen.Width == M && screen.Height == N;
  int prevX = 0, prevY = 0, minDX = 0, minDY = 0;
  if (pileExists) {
    // The photo that was newest takes the pile filter, once, now that it is
    // no longer the newest. Without a pile filter it keeps its look as drawn.
    const FilterKind pileFilter = settings.IncreaseFilter.value_or(FilterKind::None);
    // Runs once per print, since lastPhoto_ is replaced by the new photo below; it is then
    // reframed, re-tilted at its kept angle and drawn over itself at lastX_, lastY_.
    if (SelectorPosition(pileFilter) > 0 && !lastPhoto_.Empty()) {
      FilterContext context;
      context.ActiveTransition = TransitionKind::Increase;
      context.SlideshowRunning = s.SlideshowRunning;
      context.ScreenWidth = M;
      context.ScreenHeight = N;
      context.UprightWidth = lastUprightWidth_;
      context.UprightHeight = lastUprightHeight_;
      context.IncFrame = s.IncFrame;
      ApplyFilter(pileFilter, lastPhoto_, context);
      lastFramed_ = FramePhoto(lastPhoto_, print);
      if (lastWasTilted_) {
        const TiltBox box = MeasureTilt(lastFramed_.Width, lastFramed_.Height, lastAngle_);
        lastFramed_ = TiltOnto(lastFramed_, box, screen, lastX_, lastY_, s.Background, true);
      }
      BlitBitmap(screen, lastFramed_, lastX_, lastY_);
    }
    prevX = lastX_;
    prevY = lastY_;
    // A new print must move more than a quarter of the last framed size: a 400-pixel-wide frame
    // needs its x to differ by over 100.
    minDX = lastFramed_.Width / 4;
    minDY = lastFramed_.Height / 4;
    show.PreviousScreen.Assign(screen);
  } else {
    screen.SetSize(M, N);
    screen.Fill(s.Background);
    show.PreviousScreen.Assign(screen);
  }

  FrameBitmap photo;
  if (!MakePhoto(show, print, photo)) return;
  if (instant) photo = CutInstantSquare(photo);
  // The unframed photo is kept so the next call can filter and reframe it.
  lastPhoto_ = std::move(photo);
  lastUprightWidth_ = show.UprightWidth();
  lastUprightHeight_ = show.UprightHeight();
  lastFramed_ = FramePhoto(lastPhoto_, print);

  int x = 0, y = 0;
  if (settings.IncRotate) {
    lastAngle_ = DrawTilt();
    // The tilt box gives the room the turned print needs across (J) and down (K).
    const TiltBox box = MeasureTilt(lastFramed_.Width, lastFramed_.Height, lastAngle_);
    x = DrawPosition(M - box.J, pileExists, prevX, minDX);
    y = DrawPosition(N - (instant ? box.J : box.K), pileExists, prevY, minDY);
    lastFramed_ = TiltOnto(lastFramed_, box, screen, x, y, s.Background, false);
    lastWasTilted_ = true;
  } else {
    lastWasTilted_ = false;
    x = DrawPosition(M - lastFramed_.Width, pileExists, prevX, minDX);
    y = DrawPosition(N - (instant ? lastFramed_.Width : lastFramed_.Height), pileExists, prevY, minDY);
  }
  BlitBitmap(screen, lastFramed_, x, y);
  lastX_ = x;
  lastY_ = y;
  show.NextScreen.Assign(screen);

  // Fades from the screen before this print to the one after it, then presents the final screen
  // and frees both copies; ScreenBitmap keeps the pile for the next call.
  const TransitionContext transition{screen, surface_, pacing_, s.Background};
  CrossFade(show.PreviousScreen, show.NextScreen, transition, kCrossFadeSleepMs);
  surface_.PresentFrame(screen);
  ::Release(show.PreviousScreen);
  ::Release(show.NextScreen);
  show.HasPreviousScreen = true;
}
