#pragma once
// Walking, opening up and removing folder trees by the names' bytes (see
// FileNameBytes.h): Qt's QDir turns a name that is not UTF-8 into U+FFFD and
// then cannot reach the entry to change or delete it. Symbolic links are
// never followed: a link is an entry like a file.
#include <QString>

#include <functional>

// Calls visit(path, isFolder) for every entry of folder, hidden ones
// included, sorted by name at each level; a folder comes before its contents
// and is entered when recurse is set (before the visit when it returns true).
// Paths are folder + name, folders without a trailing separator.
void VisitFolderTree(const QString& folder, bool recurse,
                     const std::function<void(const QString& path, bool isFolder)>& visit);

// Gives the owner the right to change the entry (and to list and enter a
// folder), as clearing a read-only attribute does. Links are left alone.
void MakeOwnerWritable(const QString& path);

// Removes a file, a link or an empty folder.
bool RemoveEntry(const QString& path);

// Removes folder with everything in it, opening up read-only folders on the
// way; a link is removed as the link. Calls onEntry after each entry so long
// work can let the window breathe. True when nothing of folder is left.
bool RemoveTree(const QString& folder, const std::function<void()>& onEntry = {});
