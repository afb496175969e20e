#include "engine/DecodeImageFile.h"

#include <QFileInfo>

#include "engine/ImageDecoders.h"
#include "engine/ImageError.h"
#include "platform/RegularFile.h"

namespace {
// Larger files are refused unread: no picture within the size limits needs
// more (the largest real photo files, 100-megapixel ones, stay well below).
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
}  // namespace

ImageFormat ImageFormatOfPath(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe")) return ImageFormat::Jpeg;
  if (ext == QLatin1String("bmp")) return ImageFormat::Bmp;
  if (ext == QLatin1String("gif")) return ImageFormat::Gif;
  if (ext == QLatin1String("png")) return ImageFormat::Png;
  return ImageFormat::Unknown;
}

FrameBitmap DecodeImageFile(const QString& path, const DecodeOptions& options) {
  const ImageFormat format = ImageFormatOfPath(path);
  if (format == ImageFormat::Unknown) throw ImageError(path, QStringLiteral("対応していない画像形式です。"));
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
    switch (format) {
      case ImageFormat::Jpeg: return DecodeJpeg(data, size, options);
      case ImageFormat::Bmp: return DecodeBmp(data, size, options);
      case ImageFormat::Gif: return DecodeGif(data, size, options);
      case ImageFormat::Png: return DecodePng(data, size, options);
      case ImageFormat::Unknown: break;
    }
  } catch (const DecodeFailure& failure) {
    throw ImageError(path, failure.Reason());
  } catch (const std::bad_alloc&) {
    throw ImageError(path, OutOfMemoryReason());
  }
  throw ImageError(path, QStringLiteral("対応していない画像形式です。"));
}
