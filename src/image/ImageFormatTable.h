#pragma once
// The picture formats the program reads: one row per file extension, naming
// the decoder that reads files with that extension. Extensions are compared
// case-insensitively; a file whose content does not match its extension fails
// in the decoder its extension names.
#include <QString>

#include "image/ImageDecoders.h"

enum class ImageFormat { Unknown, Jpeg, Bmp, Gif, Png };

struct ImageFormatEntry {
  const char* Extension;  // lower case, without the dot
  ImageFormat Format;
  ImageDecoder Decode;
};

// The row of the path's extension, or nullptr when no decoder reads it.
const ImageFormatEntry* FindImageFormat(const QString& path);
