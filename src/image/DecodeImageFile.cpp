#include "image/DecodeImageFile.h"

#include <QFile>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"

namespace {
// Larger files are refused unread: no picture within the size limits needs more.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
}  // namespace

ImageFormat ImageFormatOfPath(const QString& path) {
  const ImageFormatEntry* entry = FindImageFormat(path);
  return entry ? entry->Format : ImageFormat::Unknown;
}

FrameBitmap DecodeImageBytes(const QByteArray& bytes, const QString& name, const DecodeOptions& options) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const auto size = static_cast<std::size_t>(bytes.size());
  ImageDecoder decode = nullptr;
  if (bytes.startsWith("\xFF\xD8")) decode = DecodeJpeg;
  else if (bytes.startsWith("\x89PNG")) decode = DecodePng;
  else if (bytes.startsWith("GIF8")) decode = DecodeGif;
  else if (bytes.startsWith("BM")) decode = DecodeBmp;
  else {
    switch (SniffNewerFormat(data, size)) {
      case ImageFormat::Heif: decode = DecodeHeif; break;
      case ImageFormat::Webp: decode = DecodeWebp; break;
      case ImageFormat::Tiff: decode = DecodeTiff; break;
      case ImageFormat::Jxl: decode = DecodeJxl; break;
      default: break;
    }
  }
  if (!decode) throw ImageError(name, QStringLiteral("対応していない画像形式です。"));
  try {
    return decode(data, size, options);
  } catch (const DecodeFailure& failure) {
    throw ImageError(name, failure.Reason());
  } catch (const std::bad_alloc&) {
    throw ImageError(name, OutOfMemoryReason());
  }
}

FrameBitmap DecodeImageFile(const QString& path, const DecodeOptions& options) {
  const ImageFormatEntry* format = FindImageFormat(path);
  if (!format) throw ImageError(path, QStringLiteral("対応していない画像形式です。"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw ImageError(path, QStringLiteral("ファイルを開けません（%1）。").arg(file.errorString()));
  if (file.size() > kMaxFileBytes) throw ImageError(path, QStringLiteral("ファイルが大きすぎます。"));
  try {
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw ImageError(path, QStringLiteral("ファイルを読めません（%1）。").arg(file.errorString()));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    return DecoderFor(*format, data, size).Decode(data, size, options);
  } catch (const DecodeFailure& failure) {
    throw ImageError(path, failure.Reason());
  } catch (const std::bad_alloc&) {
    throw ImageError(path, OutOfMemoryReason());
  }
}
