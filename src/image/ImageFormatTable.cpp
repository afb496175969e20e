#include "image/ImageFormatTable.h"

#include <QFileInfo>
#include <iterator>

namespace {

constexpr ImageFormatEntry kFormats[] = {
    {"jpg", ImageFormat::Jpeg, DecodeJpeg},
    {"jpeg", ImageFormat::Jpeg, DecodeJpeg},
    {"jpe", ImageFormat::Jpeg, DecodeJpeg},
    {"bmp", ImageFormat::Bmp, DecodeBmp},
    {"gif", ImageFormat::Gif, DecodeGif},
    {"png", ImageFormat::Png, DecodePng},
};

}  // namespace

const ImageFormatEntry* FindImageFormat(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  for (const ImageFormatEntry& entry : kFormats) {
    if (ext == QLatin1String(entry.Extension)) return &entry;
  }
  return nullptr;
}
