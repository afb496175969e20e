#pragma once
// The one rule every delete, save and copy of the program's own folders
// follows: a symbolic link is never followed out of the folder an operation
// works on. A path that is itself a link is handled as the link (removed as
// the link, replaced by a regular file, never copied over); a path reached
// through a linked folder is not touched at all.
#include <QString>

enum class LinkCheck {
  None,         // path and every folder between root and it are real entries
  IsLink,       // path itself is a symbolic link (or it lies outside root)
  ThroughLink,  // a folder between root and path is a symbolic link
};

// Looks at path and the folders between root (not itself) and path without
// following any link. A path that does not lie under root counts as
// ThroughLink; a missing entry is no link.
LinkCheck CheckLinks(const QString& path, const QString& root);

// True when path is a symbolic link (dangling ones included).
bool IsSymbolicLink(const QString& path);
