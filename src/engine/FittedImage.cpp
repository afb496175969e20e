/*
 * Turns a decoded picture into the fitted, upright image and lays it on the screen.
 * PrepareSlideContext writes the upright size, monitor size and frame margin into the
 * FilterContext. FitSlide reads only that context to choose the fit, so the context must be
 * prepared first, and PrepareSlide runs the two in that order.
 */
#include "engine/FittedImage.h"

#include "bitmap/BlitBitmap.h"
#include "engine/FrameMargin.h"
#include "image/Resample.h"
#include "image/RotateBitmap.h"

FrameBitmap PrepareFittedImage(const FrameBitmap& decoded, int orientation, const FitResult& fit) {
  const bool onItsSide = orientation == 90 || orientation == 270;
  // The scale target keeps the stored shape: orientation 90 with a 600x800 fit resamples to
  // 800x600, and the turn below makes it 600x800.
  const int width = onItsSide ? fit.Height : fit.Width;
  const int height = onItsSide ? fit.Width : fit.Height;
  FrameBitmap fitted;
  if (fit.Scale == 1.0 && width == decoded.Width && height == decoded.Height) {
    fitted.Assign(decoded);
  } else if (fit.Scale <= 1.0) {
    fitted = ResampleArea(decoded, width, height);
  } else {
    fitted = ResampleBilinear(decoded, width, height);
  }
  if (orientation != 0) RotateBitmap(fitted, orientation);
  return fitted;
}

void ComposeScreen(FrameBitmap& screen, FrameBitmap& fitted, const ScreenLayout& layout, const FilterContext& context,
                   bool alreadyFiltered, const FrameBitmap* backdrop) {
  if (backdrop != nullptr && backdrop->Width == layout.MonitorWidth && backdrop->Height == layout.MonitorHeight) {
    screen.Assign(*backdrop);
  } else {
    screen.SetSize(layout.MonitorWidth, layout.MonitorHeight);
    screen.Fill(layout.Background);
  }
  // The filter runs before the offsets are taken because it may enlarge fitted; a monitor 1920
  // wide and a fitted width of 1001 give an offset of 459.
  if (!alreadyFiltered) ApplyFilter(layout.ActiveFilter, fitted, context);
  BlitBitmap(screen, fitted, (layout.MonitorWidth - fitted.Width) / 2, (layout.MonitorHeight - fitted.Height) / 2);
}

void PrepareSlideContext(const FrameBitmap& decoded, int orientation, const ScreenLayout& layout,
                         FilterContext& context) {
  const bool onItsSide = orientation == 90 || orientation == 270;
  context.UprightWidth = onItsSide ? decoded.Height : decoded.Width;
  context.UprightHeight = onItsSide ? decoded.Width : decoded.Height;
  context.ScreenWidth = layout.MonitorWidth;
  context.ScreenHeight = layout.MonitorHeight;
  // The margin is drawn once here and kept in context, because the random-colour margin changes on
  // every call of FrameMargin.
  context.FrameMargin = FrameMargin(layout.ActiveFilter, layout.MonitorHeight);
}

FrameBitmap FitSlide(const FrameBitmap& decoded, int orientation, const FilterContext& context) {
  const FitResult fit = FitImage(context.UprightWidth, context.UprightHeight, context.ScreenWidth,
                                 context.ScreenHeight, context.FrameMargin);
  return PrepareFittedImage(decoded, orientation, fit);
}

FrameBitmap PrepareSlide(const FrameBitmap& decoded, int orientation, const ScreenLayout& layout, FilterContext& context) {
  PrepareSlideContext(decoded, orientation, layout, context);
  return FitSlide(decoded, orientation, context);
}
