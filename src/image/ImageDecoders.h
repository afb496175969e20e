#pragma once
// The decoders, each over the bytes of a whole file. Each returns the
// picture as stored (JPEG, BMP, GIF, PNG, WebP and TIFF not turned by their
// Exif orientation; HEIF and JPEG XL upright by their own fields) or throws
// DecodeFailure with the decoder's reason. None trusts the file: sizes are
// checked against DecodeOptions before pixel memory is allocated, and a
// truncated or damaged file fails instead of being shown half decoded.
#include <cstddef>
#include <cstdint>

#include "image/DecodeOptions.h"
#include "bitmap/FrameBitmap.h"

// Every decoder has this form; the format table picks one by extension.
using ImageDecoder = FrameBitmap (*)(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);

// libjpeg-turbo, full size; grey, YCbCr, RGB, CMYK and YCCK files.
FrameBitmap DecodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// libpng: palette, grey, 16-bit, interlaced; alpha composed over the matte.
FrameBitmap DecodePng(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// giflib: the first frame on the logical screen; transparent pixels and the
// screen outside the frame take the matte colour.
FrameBitmap DecodeGif(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// Qt's BMP reader (the format forced, whatever the bytes look like).
FrameBitmap DecodeBmp(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// libheif: HEIC/HEIF and AVIF, the primary image with the container's
// rotation, mirror and crop applied; alpha composed over the matte.
FrameBitmap DecodeHeif(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// Called by DecodeHeif and by every other user of libheif before its first call.
void InitialiseLibheifOnce();
// libwebp: still pictures, and the first frame of an animation.
FrameBitmap DecodeWebp(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// libtiff: the first page, rows as stored (the Orientation tag not applied).
FrameBitmap DecodeTiff(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// libjxl: the first frame, turned upright by its own orientation.
FrameBitmap DecodeJxl(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
