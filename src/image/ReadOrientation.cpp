#include "image/ReadOrientation.h"

#include "image/ExifInfo.h"
#include "image/ImageFormatTable.h"
#include "platform/RegularFile.h"

namespace {

// HEIF, AVIF and JPEG XL pictures come out of their decoders upright (the
// container's own rotation and mirror, or the codestream's orientation, are
// applied there), so their Exif orientation must not turn them again.
bool DecoderTurnsUpright(const QString& path) {
  const ImageFormatEntry* entry = FindImageFormat(path);
  if (!entry || !entry->Sniffed) return false;
  RegularFile file = RegularFile::Open(path);
  if (!file.IsOpen()) return entry->OrientedByDecoder;
  const QByteArray head = file.ReadAt(0, 16);
  return DecoderFor(*entry, reinterpret_cast<const std::uint8_t*>(head.constData()), static_cast<std::size_t>(head.size()))
      .OrientedByDecoder;
}

}  // namespace

int ReadOrientation(TExifInfo& reader, const QString& path) {
  if (DecoderTurnsUpright(path)) return 0;
  if (!reader.IsExifJpeg(path)) return 0;
  int orientation = 1;
  try {
    reader.SetImageFileName(path);
    orientation = reader.Orientation();
  } catch (const EExifError&) {
    return 0;  // metadata failures are silent
  }
  switch (orientation) {
    case 3: return 180;
    case 6: return 90;
    case 8: return 270;
    default: return 0;
  }
}
