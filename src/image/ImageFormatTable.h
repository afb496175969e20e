#pragma once
// The picture formats the program reads: one row per file extension, naming
// the decoder that reads files with that extension. Extensions are compared
// case-insensitively. A JPEG, BMP, GIF or PNG file whose content does not
// match its extension fails in the decoder its extension names; a file with
// one of the newer extensions goes to the decoder of its own signature when
// that is another newer format (a .heic that really is an AVIF or a WebP).
#include <QString>
#include <cstddef>
#include <cstdint>

#include "image/ImageDecoders.h"

enum class ImageFormat { Unknown, Jpeg, Bmp, Gif, Png, Heif, Webp, Tiff, Jxl };

struct ImageFormatEntry {
  const char* Extension;  // lower case, without the dot
  ImageFormat Format;
  ImageDecoder Decode;
  bool Sniffed;           // the file's signature may pick another newer format
  bool OrientedByDecoder; // the decoder already turns the picture upright
};

// The row of the path's extension, or nullptr when no decoder reads it.
const ImageFormatEntry* FindImageFormat(const QString& path);

// HEIF/AVIF, WebP, TIFF or JPEG XL by the first bytes of a file, else Unknown.
ImageFormat SniffNewerFormat(const std::uint8_t* data, std::size_t size);

// The row whose decoder reads these bytes: byExtension itself, or for the
// newer formats the row of the signature's format.
const ImageFormatEntry& DecoderFor(const ImageFormatEntry& byExtension, const std::uint8_t* data, std::size_t size);
