#include "image/DecodeImageFile.h"

#include "image/ImageDecoders.h"
#include "image/ImageError.h"
#include "platform/RegularFile.h"

namespace {
// Larger files are refused unread: no picture within the size limits needs
// more (the largest real photo files, 100-megapixel ones, stay well below).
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
  // Only a regular file is opened (a FIFO or a device never ends or never
  // answers), and it is read only up to the size it had when opened.
  RegularFile file = RegularFile::Open(path, kMaxFileBytes);
  switch (file.Problem()) {
    case FileReadProblem::None: break;
    case FileReadProblem::TooLarge: throw ImageError(path, QStringLiteral("ファイルが大きすぎます。"));
    case FileReadProblem::NotRegular: throw ImageError(path, QStringLiteral("通常のファイルではありません。"));
    default: throw ImageError(path, QStringLiteral("ファイルを開けません（%1）。").arg(file.ErrorText()));
  }
  try {
    const QByteArray bytes = file.ReadAll();
    if (file.Problem() != FileReadProblem::None)
      throw ImageError(path, QStringLiteral("ファイルを読めません（%1）。").arg(file.ErrorText()));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    return DecoderFor(*format, data, size).Decode(data, size, options);
  } catch (const DecodeFailure& failure) {
    throw ImageError(path, failure.Reason());
  } catch (const std::bad_alloc&) {
    throw ImageError(path, OutOfMemoryReason());
  }
}
