#include "engine/SlideFileFacts.h"

#include <sys/stat.h>

#include <exception>

#include "display/ExifLines.h"
#include "image/ExifInfo.h"
#include "image/ReadOrientation.h"
#include "platform/FileNameBytes.h"

namespace {

// By the name's bytes: QFileInfo would not find a name that is not UTF-8.
QDateTime ModifiedTime(const QString& file) {
  struct stat info {};
  if (::stat(EncodeFileName(file).constData(), &info) != 0) return QDateTime();
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(info.st_mtim.tv_sec) * 1000 +
                                        info.st_mtim.tv_nsec / 1000000);
}

}  // namespace

SlideFileFacts ReadSlideFileFacts(const QString& file) {
  SlideFileFacts facts;
  facts.File = file;
  if (file.isEmpty()) return facts;
  TExifInfo exif;
  exif.OnError = [](int) { return false; };  // metadata failures are silent
  try {
    facts.Orientation = ReadOrientation(exif, file);
  } catch (const std::exception&) {
    facts.Orientation = 0;
  }
  try {
    if (exif.IsExifJpeg(file)) {
      facts.ExifLines = BuildExifLines(exif, file);
      facts.ExifDateTimeOriginal = exif.AsciiValue(36867, kExifIfd);
    }
  } catch (const std::exception&) {
    // A broken tag shows no Exif box and the file date instead.
    facts.ExifLines.clear();
    facts.ExifDateTimeOriginal.clear();
  }
  facts.Modified = ModifiedTime(file);
  return facts;
}
