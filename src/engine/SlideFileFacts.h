#pragma once
// What the show and its labels read from a picture file besides its pixels:
// the turn that shows it upright, its Exif lines and shooting time, and the
// file's own time. Read on the decoder's worker together with the picture,
// so the window's thread never opens or asks after a file during a show (a
// file on a share that stopped answering would hold it there).
#include <QDateTime>
#include <QString>
#include <QStringList>

struct SlideFileFacts {
  QString File;
  int Orientation = 0;
  QStringList ExifLines;         // empty: the Exif box is not shown
  QString ExifDateTimeOriginal;  // empty: the date label shows the file's time
  QDateTime Modified;            // invalid when the file could not be asked
};

// Never throws: a broken or missing file gives what could be read.
SlideFileFacts ReadSlideFileFacts(const QString& file);
