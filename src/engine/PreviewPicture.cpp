/*
 * Turns an image file into the preview picture in three stages. FitPreviewPicture fits and
 * sharpens the picture and fills the FilterContext. PreparePreviewPicture adds the filter.
 * DecodePreviewPicture adds decoding and orientation in front and rewraps errors from the
 * preparation stage so they name the file. The filter is kept apart from the fit so that the fit
 * can run on a worker while the filter runs on the user-interface thread.
 */
#include "engine/PreviewPicture.h"

#include <new>

#include "bitmap/TruncProduct.h"
#include "image/ExifInfo.h"
#include "image/DecodeImageFile.h"
#include "image/FitImage.h"
#include "engine/FittedImage.h"
#include "image/ImageError.h"
#include "image/ReadOrientation.h"
#include "filters/ApplyFilter.h"
#include "effects/FilterKind.h"
#include "filters/Sharpen.h"

// With the default 150-pixel height the product is 3.75 before TruncProduct. The other filters get
// no margin.
int PreviewFrameMargin(FilterKind filter, int areaHeight) {
  switch (filter) {
    case FilterKind::RandomColor:
    case FilterKind::Comic:
    case FilterKind::ToyCamera: return TruncProduct(areaHeight, 0.025);
    default: return 0;
  }
}

FrameBitmap FitPreviewPicture(const FrameBitmap& decoded, int orientation, FilterKind filter, FilterContext& context,
                              int areaWidth, int areaHeight) {
  // Orientations 90 and 270 swap the sides. Example: a stored 400x300 picture at 90 has an upright
  // size of 300x400.
  const bool onItsSide = orientation == 90 || orientation == 270;
  // Reset first, so nothing from an earlier picture remains in the context.
  context = FilterContext{};
  context.UprightWidth = onItsSide ? decoded.Height : decoded.Width;
  context.UprightHeight = onItsSide ? decoded.Width : decoded.Height;
  context.ScreenWidth = areaWidth;
  context.ScreenHeight = areaHeight;
  context.FrameMargin = PreviewFrameMargin(filter, areaHeight);
  const FitResult fit =
      FitImage(context.UprightWidth, context.UprightHeight, areaWidth, areaHeight, context.FrameMargin);
  FrameBitmap picture = PrepareFittedImage(decoded, orientation, fit);
  Sharpen(picture, kPreviewSharpenStrength);
  return picture;
}

FrameBitmap PreparePreviewPicture(const FrameBitmap& decoded, int orientation, FilterKind filter, int areaWidth,
                                  int areaHeight) {
  FilterContext context;
  FrameBitmap picture = FitPreviewPicture(decoded, orientation, filter, context, areaWidth, areaHeight);
  ApplyFilter(filter, picture, context);
  return picture;
}

FrameBitmap DecodePreviewPicture(const QString& file, FilterKind filter, ColorRef background, int areaWidth,
                                 int areaHeight) {
  DecodeOptions options;
  options.Matte = background;
  // A decode failure propagates as DecodeImageFile throws it; only failures in the preparation
  // stage below are rewrapped with file.
  const FrameBitmap decoded = DecodeImageFile(file, options);
  TExifInfo exif;
  const int orientation = ReadOrientation(exif, file);
  try {
    return PreparePreviewPicture(decoded, orientation, filter, areaWidth, areaHeight);
  } catch (const ImageError& e) {
    throw ImageError(file, e.Reason());
  } catch (const std::bad_alloc&) {
    throw ImageError(file, OutOfMemoryReason());
  }
}
