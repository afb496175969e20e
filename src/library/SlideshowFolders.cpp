#include "library/SlideshowFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "platform/FolderTreeBytes.h"
#include "platform/Paths.h"
#include "platform/SymbolicLinks.h"

namespace {

QString UniqueHiddenName(const QString& parent, const QString& tag) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate =
        parent + u'.' + tag + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (!QFileInfo::exists(candidate)) return candidate;
  }
  return QString();
}

}  // namespace

bool RemoveFolderTree(const QString& folder) {
  // A link is removed as the link: what it points to is not ours to empty.
  if (IsSymbolicLink(folder)) return QFile::remove(WithoutTrailingSeparator(folder));
  if (!FolderExists(folder)) return false;
  // Byte names: a photo named in Shift-JIS inside is removed too.
  return RemoveTree(folder);
}

bool DeleteFolderTreeSafely(const QString& folderPath) {
  const QString folder = WithoutTrailingSeparator(folderPath);
  if (IsSymbolicLink(folder)) return QFile::remove(folder);
  if (!QFileInfo(folder).isDir()) return false;
  const QString aside = UniqueHiddenName(WithTrailingSeparator(ParentPart(folder)), QStringLiteral("deleting"));
  if (aside.isEmpty() || !QDir().rename(folder, aside)) return false;
  if (RemoveFolderTree(aside)) return true;
  // Whatever could not be deleted goes back under its name.
  QDir().rename(aside, folder);
  return false;
}

QString MakeHiddenWorkFolder(const QString& parent, const QString& tag) {
  const QString folder = UniqueHiddenName(parent, tag);
  if (folder.isEmpty() || !QDir().mkdir(folder)) return QString();
  return folder;
}
