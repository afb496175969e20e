#pragma once
// Decoding an image file by its extension (case-insensitively): .jpg .jpeg
// .jpe JPEG, .bmp BMP, .gif GIF, .png PNG, .heic .heif .hif .avif HEIF,
// .webp WebP, .tif .tiff TIFF, .jxl JPEG XL (see ImageFormatTable.h for
// files whose content does not match their extension).
#include <QString>

#include "image/DecodeOptions.h"
#include "bitmap/FrameBitmap.h"
#include "image/ImageFormatTable.h"

ImageFormat ImageFormatOfPath(const QString& path);

// The picture as stored (not turned). Throws ImageError naming the file and
// the decoder's reason.
FrameBitmap DecodeImageFile(const QString& path, const DecodeOptions& options = {});

// A picture held in memory (a song's embedded cover), its decoder chosen by
// its signature: JPEG, PNG, GIF, BMP or one of the newer formats. Throws
// ImageError naming `name` when no decoder knows the bytes or decoding fails.
FrameBitmap DecodeImageBytes(const QByteArray& bytes, const QString& name, const DecodeOptions& options = {});
