/*
 * Walks, opens up and removes folder trees by path bytes. Each public function encodes its QString
 * with EncodeFileName and strips trailing slashes, then works through lstat, opendir/readdir,
 * chmod, unlink and rmdir. ReadEntries lists one level sorted by decoded name, and Visit and
 * RemoveBytes recurse over it. Because lstat is used, a link to a folder counts as a non-folder
 * and is never entered.
 */
#include "platform/FolderTreeBytes.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/FileNameBytes.h"

namespace {

// Name is the decoded name used only for sorting; Bytes is the full path in bytes; Folder comes
// from lstat.
struct Entry {
  QString Name;
  QByteArray Bytes;
  bool Folder = false;
};

bool LstatBytes(const QByteArray& path, struct stat& info) { return ::lstat(path.constData(), &info) == 0; }

std::vector<Entry> ReadEntries(const QByteArray& folder) {
  std::vector<Entry> entries;
  DIR* dir = ::opendir(folder.constData());
  if (dir == nullptr) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    struct stat info {};
    const QByteArray path = folder + '/' + name;
    // A failed lstat counts as a non-folder, so the entry is visited or unlinked rather than
    // entered.
    const bool folderEntry = LstatBytes(path, info) && S_ISDIR(info.st_mode);
    entries.push_back(Entry{DecodeFileName(name), path, folderEntry});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return QString::compare(a.Name, b.Name, Qt::CaseSensitive) < 0; });
  return entries;
}

QByteArray WithoutTrailingSlash(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

void OpenUp(const QByteArray& path) {
  struct stat info {};
  if (!LstatBytes(path, info) || S_ISLNK(info.st_mode)) return;
  // Owner write is always added; read and execute only for folders. Masking with 07777 drops the
  // file-type bits before chmod. A link is left unchanged.
  mode_t mode = info.st_mode | S_IWUSR;
  if (S_ISDIR(info.st_mode)) mode |= S_IRUSR | S_IXUSR;
  if (mode != info.st_mode) ::chmod(path.constData(), mode & 07777);
}

void Visit(const QByteArray& folder, bool recurse, const std::function<void(const QString&, bool)>& visit) {
  for (const Entry& entry : ReadEntries(folder)) {
    visit(DecodeFileName(entry.Bytes), entry.Folder);
    if (entry.Folder && recurse) Visit(entry.Bytes, recurse, visit);
  }
}

bool RemoveBytes(const QByteArray& path, const std::function<void()>& onEntry) {
  struct stat info {};
  // An entry that is already gone counts as removed.
  if (!LstatBytes(path, info)) return errno == ENOENT;
  if (!S_ISDIR(info.st_mode)) {
    const bool removed = ::unlink(path.constData()) == 0;
    if (onEntry) onEntry();
    return removed;
  }
  // Opening up first lets the folder be listed and entered, and its entries removed, even when it
  // was read-only.
  OpenUp(path);
  bool all = true;
  // The recursive call stands before && so every entry is attempted even after an earlier failure.
  for (const Entry& entry : ReadEntries(path)) all = RemoveBytes(entry.Bytes, onEntry) && all;
  const bool removed = ::rmdir(path.constData()) == 0;
  if (onEntry) onEntry();
  return all && removed;
}

}  // namespace

void VisitFolderTree(const QString& folder, bool recurse,
                     const std::function<void(const QString& path, bool isFolder)>& visit) {
  Visit(WithoutTrailingSlash(EncodeFileName(folder)), recurse, visit);
}

void MakeOwnerWritable(const QString& path) { OpenUp(WithoutTrailingSlash(EncodeFileName(path))); }

bool RemoveEntry(const QString& path) {
  const QByteArray bytes = WithoutTrailingSlash(EncodeFileName(path));
  struct stat info {};
  if (!LstatBytes(bytes, info)) return false;
  // No recursion here: rmdir fails on a folder that still has entries.
  return S_ISDIR(info.st_mode) ? ::rmdir(bytes.constData()) == 0 : ::unlink(bytes.constData()) == 0;
}

bool RemoveTree(const QString& folder, const std::function<void()>& onEntry) {
  return RemoveBytes(WithoutTrailingSlash(EncodeFileName(folder)), onEntry);
}
