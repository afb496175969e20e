#pragma once
// The rows of the folder list and the BGM list.
#include <QList>
#include <QString>

struct ListEntry {
  bool IsChecked = true;
  QString Name;      // the folder's own name, or the music file's name
  QString Location;  // the parent folder, or the data-folder marker
  // The folder or file was not found when the row was read or pasted (a
  // drive not attached, a share not mounted). The row is kept as it is and
  // written back unchanged; play skips it while it stays missing.
  bool Missing = false;
  bool operator==(const ListEntry&) const = default;
};

using FolderList = QList<ListEntry>;
using BgmList = QList<ListEntry>;

// The Location of a folder row in the image data folder; a music row in the
// data folder has "(データフォルダ)\" + the subfolder name.
inline const QString kDataFolderMarker = QStringLiteral("(データフォルダ)");
// What the location column of a missing row reads.
inline const QString kMissingLocationText = QStringLiteral("（見つかりません）");

// The folder of a row of the folder list. slideshowFolder is the slideshow's
// own folder with a trailing separator (its IMG/ holds the data-folder rows).
QString ResolveFolderEntryPath(const ListEntry& entry, const QString& slideshowFolder);
// The file of a row of the BGM list (data-folder rows lie below BGM/).
QString ResolveBgmEntryPath(const ListEntry& entry, const QString& slideshowFolder);

// The subfolder named by a music data-folder Location ("(データフォルダ)\Album").
QString DataFolderSubfolder(const QString& location);
