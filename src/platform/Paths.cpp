/*
 * Provides string helpers for '/'-separated paths, extension-based recognition of image and music
 * files, and folder checks that reach the disk by name bytes through EncodeFileName,
 * DecodeFileName and POSIX calls. ListFolderImages and FolderHasImages share ForEachFileEntry,
 * which reads one folder level without hidden entries or subfolders. The first collects every
 * matching file and sorts it, while the second stops at the first match. CreateFolder makes
 * missing parents first by recursing on ParentPart.
 */
#include "platform/Paths.h"


#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/FileNameBytes.h"

namespace {

// The result includes the dot and is uppercased: "/a.b/Photo.jpg" gives ".JPG". Taking NamePart
// first keeps a dot in a folder name from counting, and a name with no dot gives an empty string
// that matches no list.
QString UpperExtension(const QString& p) {
  const QString name = NamePart(p);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool MatchesKind(const QString& path, FolderContent kind) {
  return kind == FolderContent::Images ? IsImageFile(path) : IsMusicFile(path);
}

// Calls visit with the full path of every non-folder entry directly in
// folder (a link counts as what it points to) until it returns false. Names
// are read as bytes (see FileNameBytes.h), so a name that is not UTF-8 is
// kept exactly. Hidden entries, whose names start with ".", are skipped: the
// "._" companions a Mac leaves beside each photo are not pictures.
template <typename Visit>
void ForEachFileEntry(const QString& folder, Visit visit) {
  const QByteArray folderBytes = EncodeFileName(folder);
  DIR* dir = ::opendir(folderBytes.constData());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    // folderBytes must end with a separator; both callers pass WithTrailingSeparator(folder).
    const QByteArray path = folderBytes + QByteArray(entry->d_name);
    // DT_DIR is skipped at once; for other types, such as a link or DT_UNKNOWN, stat follows
    // links, so a link to a folder is skipped as well.
    if (entry->d_type == DT_DIR) continue;
    if (entry->d_type != DT_REG) {
      struct stat info {};
      if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    }
    // The visitor returns false to stop the walk early.
    if (!visit(DecodeFileName(path))) break;
  }
  ::closedir(dir);
}

}  // namespace

QString TrimTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].unicode() <= 32) --end;
  return text.left(end);
}

QString NamePart(const QString& p) {
  const qsizetype slash = p.lastIndexOf(kPathSeparator);
  return slash < 0 ? p : p.mid(slash + 1);
}

QString ParentPart(const QString& p) {
  const qsizetype slash = p.lastIndexOf(kPathSeparator);
  if (slash < 0) return QString();
  // "/a" gives "/", and "a" gives an empty string.
  if (slash == 0) return QString(kPathSeparator);
  return p.left(slash);
}

QString JoinPath(const QString& folder, const QString& name) {
  // Both parts are trimmed of trailing blanks: JoinPath("/m ", "x.mp3 ") gives "/m/x.mp3".
  const QString f = TrimTrailingBlanks(folder);
  const QString n = TrimTrailingBlanks(name);
  if (f.endsWith(kPathSeparator)) return f + n;
  return f + kPathSeparator + n;
}

QString WithTrailingSeparator(const QString& p) {
  return p.endsWith(kPathSeparator) ? p : p + kPathSeparator;
}

QString WithoutTrailingSeparator(const QString& p) {
  QString result = p;
  while (result.size() > 1 && result.endsWith(kPathSeparator)) result.chop(1);
  return result;
}

bool HasDrivePart(const QString& p) {
  if (p.startsWith(kPathSeparator)) return true;
  if (p.startsWith(QStringLiteral("\\\\"))) return true;
  // Also true for a path starting with a separator, a "\\\\" prefix, or an ASCII letter followed
  // by ':'.
  return p.size() >= 2 && p[1] == u':' && p[0].unicode() < 128 && p[0].isLetter();
}

bool IsImageFile(const QString& p) {
  static const QStringList kExtensions = {QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
                                          QStringLiteral(".JPE"), QStringLiteral(".BMP"),
                                          QStringLiteral(".GIF"), QStringLiteral(".PNG"),
                                          QStringLiteral(".HEIC"), QStringLiteral(".HEIF"),
                                          QStringLiteral(".HIF"), QStringLiteral(".AVIF"),
                                          QStringLiteral(".WEBP"), QStringLiteral(".TIF"),
                                          QStringLiteral(".TIFF"), QStringLiteral(".JXL")};
  return kExtensions.contains(UpperExtension(p));
}

bool IsMusicFile(const QString& p) {
  static const QStringList kExtensions = {QStringLiteral(".MP3"), QStringLiteral(".MID"),
                                          QStringLiteral(".WAV"), QStringLiteral(".WMA"),
                                          QStringLiteral(".FLAC"), QStringLiteral(".M4A"),
                                          QStringLiteral(".AAC"), QStringLiteral(".OGG"),
                                          QStringLiteral(".OGA"), QStringLiteral(".OPUS")};
  return kExtensions.contains(UpperExtension(p));
}

QStringList ListFolderImages(const QString& folder, FolderContent kind) {
  QStringList found;
  // Any other FolderContent value gives an empty list.
  if (kind != FolderContent::Images && kind != FolderContent::Music) return found;
  ForEachFileEntry(WithTrailingSeparator(folder), [&](const QString& path) {
    if (MatchesKind(path, kind)) found.append(path);
    return true;
  });
  // Letter case ignored; names equal but for case keep a fixed order.
  std::stable_sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Ties under case-insensitive comparison fall back to case-sensitive order: "a.jpg", "B.jpg",
    // "A.jpg" sort as A.jpg, a.jpg, B.jpg.
    return c != 0 ? c < 0 : a < b;
  });
  return found;
}

bool FolderHasImages(const QString& folder, FolderContent kind) {
  if (kind != FolderContent::Images && kind != FolderContent::Music) return false;
  bool found = false;
  ForEachFileEntry(WithTrailingSeparator(folder), [&](const QString& path) {
    found = MatchesKind(path, kind);
    // Returning false ends the walk at the first match.
    return !found;
  });
  return found;
}

bool FolderExists(const QString& p) {
  if (p.isEmpty()) return false;
  struct stat info {};
  // stat follows links, so a link to a folder counts as a folder.
  return ::stat(EncodeFileName(p).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const QString& p) {
  if (p.isEmpty()) return false;
  struct stat info {};
  return ::stat(EncodeFileName(p).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool CreateFolder(const QString& p) {
  if (p.isEmpty()) return false;
  if (FolderExists(p)) return true;
  // Parents first, on the names' bytes.
  const QString parent = ParentPart(WithoutTrailingSeparator(p));
  // For "/x/y/z", "/x" and "/x/y" are made first. The parent != self test stops the recursion at
  // "/", whose ParentPart is "/" again.
  if (!parent.isEmpty() && parent != WithoutTrailingSeparator(p) && !CreateFolder(parent)) return false;
  ::mkdir(EncodeFileName(p).constData(), 0777);
  return FolderExists(p);
}
