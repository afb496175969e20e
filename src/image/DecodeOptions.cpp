/*
 * Refuses picture sizes outside DecodeOptions before a decoder allocates pixel memory.
 */
#include "image/DecodeOptions.h"

#include <QString>

#include "image/ImageError.h"

void CheckDecodeSize(std::int64_t width, std::int64_t height, const DecodeOptions& options) {
  if (width < 1 || height < 1)
    throw DecodeFailure(QStringLiteral("画像の大きさが不正です（%1 × %2 ピクセル）。").arg(width).arg(height));
  // The side tests run first, so the product is only formed for sides within MaxSide.
  if (width > options.MaxSide || height > options.MaxSide || width * height > options.MaxPixels)
    throw DecodeFailure(QStringLiteral("画像が大きすぎます（%1 × %2 ピクセル）。").arg(width).arg(height));
}
