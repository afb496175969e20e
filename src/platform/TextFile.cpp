#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include "platform/Cp932.h"
#include "platform/Paths.h"
#include "platform/SymbolicLinks.h"
#include "platform/FileNameBytes.h"

namespace {
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
}

std::optional<RawTextLines> ReadRawTextLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;

  RawTextLines result;
  if (bytes.startsWith(kUtf8Bom)) {
    result.Encoding = TextEncoding::Utf8WithBom;
    bytes.remove(0, kUtf8Bom.size());
  }
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    QByteArray line = bytes.mid(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    result.Lines.append(line);
    start = end + 1;
  }
  return result;
}

QString DecodeTextLine(const QByteArray& line, TextEncoding encoding) {
  // Bytes that are not UTF-8 are a file name's own bytes (see EncodeTextLines).
  return encoding == TextEncoding::Utf8WithBom ? DecodeFileName(line) : DecodeCp932(line);
}

std::optional<QStringList> ReadTextLines(const QString& path) {
  std::optional<RawTextLines> raw = ReadRawTextLines(path);
  if (!raw) return std::nullopt;
  QStringList lines;
  lines.reserve(raw->Lines.size());
  for (const QByteArray& line : raw->Lines) lines.append(DecodeTextLine(line, raw->Encoding));
  return lines;
}

QByteArray EncodeTextLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  bool ok = !HasEscapedBytes(text);
  QByteArray bytes = ok ? EncodeCp932(text, &ok) : QByteArray();
  if (ok) return bytes;
  // A path whose name is not UTF-8 (escaped bytes, see FileNameBytes.h) is
  // never CP932 text: it is stored as its own bytes in the UTF-8 file, and
  // reading the file gives back the same bytes.
  return kUtf8Bom + EncodeFileName(text);
}

bool WriteTextLines(const QString& path, const QStringList& lines) {
  return ReplaceFileContents(path, EncodeTextLines(lines));
}

namespace {

// A stored file that is a symbolic link is replaced by a regular file with
// the new contents; the place the link points to is left alone (a save
// would otherwise write through it, which is how QSaveFile treats links).
bool ReplaceLinkWithFile(const QString& path, const QByteArray& bytes) {
  QTemporaryFile file(ParentPart(path) + QStringLiteral("/.") + NamePart(path) + QStringLiteral(".XXXXXX"));
  if (!file.open()) return false;
  if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) return false;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
  file.close();
  if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) return false;
  file.setAutoRemove(false);
  return true;
}

}  // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
  if (IsSymbolicLink(path)) return ReplaceLinkWithFile(path, bytes);
  QSaveFile file(path);
  // Unbuffered, so a short write (full disk) is seen here and not lost in a
  // flush at commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
