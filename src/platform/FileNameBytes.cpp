#include "platform/FileNameBytes.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>

#include "platform/Cp932.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// The length of the valid UTF-8 sequence at bytes[i], or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF are not valid).
int ValidUtf8Length(const QByteArray& bytes, qsizetype i) {
  const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b = at(i);
  if (b < 0x80) return 1;
  int length = 0;
  char32_t value = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    value = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    value = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    value = b & 0x07;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char c = at(i + k);
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) return 0;
  if (length == 4 && (value < 0x10000 || value > 0x10FFFF)) return 0;
  return length;
}

}  // namespace

QString DecodeFileName(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  qsizetype i = 0;
  while (i < bytes.size()) {
    const int length = ValidUtf8Length(bytes, i);
    if (length == 0) {
      name.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i]))));
      ++i;
      continue;
    }
    name.append(QString::fromUtf8(bytes.constData() + i, length));
    i += length;
  }
  return name;
}

QByteArray EncodeFileName(const QString& name) {
  if (!HasEscapedBytes(name)) return name.toUtf8();
  QByteArray bytes;
  bytes.reserve(name.size() * 3);
  qsizetype run = 0;  // start of the text not yet encoded
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    // A low surrogate after a high one is half of a real character.
    const bool paired = i > 0 && QChar::isHighSurrogate(name[i - 1].unicode());
    if (!IsEscape(unit) || paired) continue;
    bytes.append(QStringView(name).mid(run, i - run).toUtf8());
    bytes.append(static_cast<char>(unit - kEscapeBase));
    run = i + 1;
  }
  bytes.append(QStringView(name).mid(run).toUtf8());
  return bytes;
}

bool HasEscapedBytes(const QString& name) {
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (IsEscape(name[i].unicode()) && !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()))) return true;
  }
  return false;
}

namespace {

QString DisplayComponent(const QString& name) {
  if (!HasEscapedBytes(name)) return name;
  const QByteArray bytes = EncodeFileName(name);
  const QString cp932 = DecodeCp932(bytes);
  if (!cp932.contains(QChar(0xFFFD))) {
    bool ok = false;
    // Only a text that encodes back to the same bytes was really CP932.
    if (EncodeCp932(cp932, &ok) == bytes && ok) return cp932;
  }
  QString shown;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    if (IsEscape(unit) && !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()))) {
      shown += QStringLiteral("\\x%1").arg(unit - kEscapeBase, 2, 16, QLatin1Char('0')).toUpper().replace("\\X", "\\x");
    } else {
      shown += name[i];
    }
  }
  return shown;
}

}  // namespace

QString DisplayFileName(const QString& name) {
  if (!HasEscapedBytes(name)) return name;
  // Each part of a path on its own: a Shift-JIS name below UTF-8 folders.
  QStringList parts = name.split(QLatin1Char('/'));
  for (QString& part : parts) part = DisplayComponent(part);
  return parts.join(QLatin1Char('/'));
}

QString LocalFileOfUrl(const QUrl& url) {
  return DecodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

namespace {

// The entry of folder whose name Qt's own decoding turns into lossyName, by
// its bytes; empty when none or more than one does.
QByteArray EntryQtWouldCall(const QByteArray& folder, const QString& lossyName) {
  DIR* dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
  if (dir == nullptr) return {};
  QByteArray found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (QFile::decodeName(name) == lossyName && ++matches == 1) found = name;
  }
  ::closedir(dir);
  return matches == 1 ? found : QByteArray();
}

}  // namespace

QString RecoverFileNameBytes(const QString& qtPath) {
  if (!qtPath.contains(QChar::ReplacementCharacter)) return qtPath;
  const QStringList parts = qtPath.split(u'/');
  QByteArray path;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QByteArray bytes = EncodeFileName(part);
    if (part.contains(QChar::ReplacementCharacter)) {
      const QByteArray entry = EntryQtWouldCall(path, part);
      if (entry.isEmpty()) return qtPath;  // gone, or not told apart: as Qt gave it
      bytes = entry;
    }
    if (i > 0) path += '/';
    path += bytes;
  }
  return DecodeFileName(path);
}

QStringList RecoverFileNameBytes(const QStringList& qtPaths) {
  QStringList paths;
  paths.reserve(qtPaths.size());
  for (const QString& path : qtPaths) paths.append(RecoverFileNameBytes(path));
  return paths;
}
