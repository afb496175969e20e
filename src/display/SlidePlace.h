#pragma once
// Where a slide stands in the play lists: its file and its place among the
// images of its pass and among the folders. The labels tell these of the
// slide on screen.
#include <QString>

struct SlidePlace {
  QString File;         // the entry at ImageIndex; empty: nothing there
  int ImageIndex = 0;   // its index in ImagePlayList
  int ImageCount = 0;   // entries of ImagePlayList
  int FolderIndex = 0;  // FolderPlayIndex
  int FolderCount = 0;  // entries of FolderPlayList
};
