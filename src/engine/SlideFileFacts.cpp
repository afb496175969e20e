#include "engine/SlideFileFacts.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>

#include "display/ExifLines.h"
#include "engine/FittedImage.h"
#include "image/ExifInfo.h"
#include "image/ReadOrientation.h"
#include "motion/FaceDetector.h"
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

void ReadSlideFaces(SlideFileFacts& facts, const FrameBitmap& decoded) {
  facts.FacesRead = true;
  facts.Faces.clear();
  if (decoded.Empty()) return;
  try {
    const QByteArray xmp = ReadXmpPacket(facts.File);
    if (!xmp.isEmpty()) facts.Faces = ParseFaceRegions(xmp, decoded.Width, decoded.Height, facts.Orientation);
    if (!facts.Faces.empty()) return;
    // The cascade looks for upright faces: it searches an upright copy no
    // larger than its search size.
    const bool onItsSide = facts.Orientation == 90 || facts.Orientation == 270;
    const int uprightWidth = onItsSide ? decoded.Height : decoded.Width;
    const int uprightHeight = onItsSide ? decoded.Width : decoded.Height;
    const double scale =
        std::min(1.0, static_cast<double>(kFaceSearchLongSide) / std::max(uprightWidth, uprightHeight));
    const int width = std::max(1, static_cast<int>(uprightWidth * scale));
    const int height = std::max(1, static_cast<int>(uprightHeight * scale));
    const FrameBitmap upright = PrepareFittedImage(decoded, facts.Orientation, FitResult{width, height, scale});
    for (const FramingRect& face : DetectFaces(upright)) {
      facts.Faces.push_back(FaceShare{face.X / upright.Width, face.Y / upright.Height, face.Width / upright.Width,
                                      face.Height / upright.Height});
    }
  } catch (...) {
    facts.Faces.clear();  // no faces: the motion aims at the centre
  }
}
