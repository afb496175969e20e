/*
 * Builds the texts of ImageError: what() carries "file: reason" or the bare reason, Message()
 * gives the message-box text with lines broken by "\r", and OneLine() gives the same content with
 * every line break blanked.
 */
#include "image/ImageError.h"

#include "platform/FileNameBytes.h"

ImageError::ImageError(const QString& file, const QString& reason)
    : std::runtime_error((file.isEmpty() ? reason : file + QStringLiteral(": ") + reason).toStdString()),
      file_(file),
      reason_(reason) {}

QString ImageError::Message() const {
  if (file_.isEmpty()) return QStringLiteral("画像を処理できませんでした。\r") + reason_;
  // The file is shown through DisplayFileName, between the heading and the reason.
  return QStringLiteral("画像ファイルを読み込めませんでした。\r") + DisplayFileName(file_) + QStringLiteral("\r") + reason_;
}

QString ImageError::OneLine() const {
  QString line = file_.isEmpty() ? reason_ : file_ + QStringLiteral(": ") + reason_;
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

QString OutOfMemoryReason() { return QStringLiteral("メモリが足りません。"); }
