#pragma once
// What the show and its labels read from a picture file besides its pixels:
// the turn that shows it upright, its Exif lines and shooting time, and the
// file's own time. Read on the decoder's worker together with the picture,
// so the window's thread never opens or asks after a file during a show (a
// file on a share that stopped answering would hold it there).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "bitmap/FrameBitmap.h"
#include "motion/XmpFaceRegions.h"

struct SlideFileFacts {
  QString File;
  int Orientation = 0;
  QStringList ExifLines;         // empty: the Exif box is not shown
  QString ExifDateTimeOriginal;  // empty: the date label shows the file's time
  QDateTime Modified;            // invalid when the file could not be asked
  // The faces the pan and zoom aims at, as shares of the upright picture:
  // the regions its XMP names, else those the face cascade finds. Read only
  // for moving slides (FacesRead).
  bool FacesRead = false;
  std::vector<FaceShare> Faces;
};

// Never throws: a broken or missing file gives what could be read.
SlideFileFacts ReadSlideFileFacts(const QString& file);

// Reads facts.Faces of decoded (the picture as stored, turned by
// facts.Orientation); nothing for an empty picture. Never throws.
void ReadSlideFaces(SlideFileFacts& facts, const FrameBitmap& decoded);
