#include "image/ImageFormatTable.h"

#include <QFileInfo>
#include <cstring>
#include <iterator>

namespace {

// Sniffed: a file with one of the newer extensions is read by the decoder its
// own signature names when that is another of the newer formats (a photo
// exported as HEIC but named .jpg is not; JPEG, BMP, GIF and PNG files go by
// their extension alone).
constexpr ImageFormatEntry kFormats[] = {
    {"jpg", ImageFormat::Jpeg, DecodeJpeg, false, false},
    {"jpeg", ImageFormat::Jpeg, DecodeJpeg, false, false},
    {"jpe", ImageFormat::Jpeg, DecodeJpeg, false, false},
    {"bmp", ImageFormat::Bmp, DecodeBmp, false, false},
    {"gif", ImageFormat::Gif, DecodeGif, false, false},
    {"png", ImageFormat::Png, DecodePng, false, false},
    {"heic", ImageFormat::Heif, DecodeHeif, true, true},
    {"heif", ImageFormat::Heif, DecodeHeif, true, true},
    {"hif", ImageFormat::Heif, DecodeHeif, true, true},
    {"avif", ImageFormat::Heif, DecodeHeif, true, true},
    {"webp", ImageFormat::Webp, DecodeWebp, true, false},
    {"tif", ImageFormat::Tiff, DecodeTiff, true, false},
    {"tiff", ImageFormat::Tiff, DecodeTiff, true, false},
    {"jxl", ImageFormat::Jxl, DecodeJxl, true, true},
};

const ImageFormatEntry* EntryOf(ImageFormat format) {
  for (const ImageFormatEntry& entry : kFormats)
    if (entry.Format == format) return &entry;
  return nullptr;
}

bool Starts(const std::uint8_t* data, std::size_t size, std::size_t at, const char* text, std::size_t n) {
  return size >= at + n && std::memcmp(data + at, text, n) == 0;
}

}  // namespace

const ImageFormatEntry* FindImageFormat(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  for (const ImageFormatEntry& entry : kFormats) {
    if (ext == QLatin1String(entry.Extension)) return &entry;
  }
  return nullptr;
}

ImageFormat SniffNewerFormat(const std::uint8_t* data, std::size_t size) {
  if (Starts(data, size, 4, "ftyp", 4)) return ImageFormat::Heif;
  if (Starts(data, size, 0, "RIFF", 4) && Starts(data, size, 8, "WEBP", 4)) return ImageFormat::Webp;
  if (Starts(data, size, 0, "II*\0", 4) || Starts(data, size, 0, "MM\0*", 4)) return ImageFormat::Tiff;
  if (Starts(data, size, 0, "\xFF\x0A", 2) || Starts(data, size, 0, "\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12))
    return ImageFormat::Jxl;
  return ImageFormat::Unknown;
}

const ImageFormatEntry& DecoderFor(const ImageFormatEntry& byExtension, const std::uint8_t* data, std::size_t size) {
  if (!byExtension.Sniffed) return byExtension;
  const ImageFormatEntry* bySignature = EntryOf(SniffNewerFormat(data, size));
  return bySignature ? *bySignature : byExtension;
}
