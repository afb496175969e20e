/*
 * Builds TIFF-structured EXIF bytes from an ExifFixture and wraps them in a minimal JPEG.
 * BuildTiff places up to five directories (IFD0, EXIF, GPS, interop, IFD1) one after another after
 * the 8-byte header. It fills their pointer tags once the offsets are known and puts values longer
 * than four bytes in a data area after the last directory. Tags may override their count and
 * offset to make malformed files.
 */
#include "support/ExifFixture.h"

namespace {

// Byte size of one element of each TIFF field type; rationals and the other 8-byte types fall to
// the default.
int TypeSize(int type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    default: return 8;
  }
}

struct Writer {
  bool big;
  QByteArray out;
  void U8(std::uint32_t v) { out.append(static_cast<char>(v & 0xFF)); }
  void U16(std::uint32_t v) {
    if (big) { U8(v >> 8); U8(v); } else { U8(v); U8(v >> 8); }
  }
  void U32(std::uint32_t v) {
    if (big) { U16(v >> 16); U16(v); } else { U16(v); U16(v >> 16); }
  }
};

// Text types yield their bytes, with a NUL added for ASCII, and a count in bytes. Numeric types
// write each int at the type's size. For the two rational types each value is a
// numerator/denominator pair, so the count is half the ints.
QByteArray ValueBytes(const ExifTag& t, bool big, std::uint32_t& count) {
  Writer w{big, {}};
  if (t.type == 2 || t.type == 7) {
    w.out = QByteArray::fromStdString(t.text);
    if (t.type == 2) w.out.append('\0');
    count = static_cast<std::uint32_t>(w.out.size());
    return w.out;
  }
  for (std::int64_t v : t.ints) {
    const int size = TypeSize(t.type);
    if (size == 1) w.U8(static_cast<std::uint32_t>(v));
    else if (size == 2) w.U16(static_cast<std::uint32_t>(v));
    else w.U32(static_cast<std::uint32_t>(v));
  }
  count = static_cast<std::uint32_t>(t.type == 5 || t.type == 10 ? t.ints.size() / 2 : t.ints.size());
  return w.out;
}

}  // namespace

QByteArray BuildTiff(const ExifFixture& f) {
  std::vector<ExifTag> dirs[5] = {f.ifd0, f.exif, f.gps, f.interop, f.ifd1};
  auto has = [](const std::vector<ExifTag>& d, int tag) {
    for (const auto& t : d)
      if (t.tag == tag) return true;
    return false;
  };
  // Pointer tags get their offsets once the layout is known.
  if (!f.exif.empty() && !has(dirs[0], 34665)) dirs[0].push_back({34665, 4, {0}});
  if (!f.gps.empty() && !has(dirs[0], 34853)) dirs[0].push_back({34853, 4, {0}});
  if (!f.interop.empty() && !has(dirs[1], 40965)) dirs[1].push_back({40965, 4, {0}});
  std::uint32_t offsets[5];
  std::uint32_t at = 8;
  for (int d = 0; d < 5; ++d) {
    offsets[d] = dirs[d].empty() ? 0 : at;
    // Each directory takes a 2-byte entry count, 12 bytes per entry and a 4-byte next offset,
    // including any pointer placeholders added above. An IFD0 of 3 entries at 8 takes 42 bytes, so
    // an EXIF directory starts at 50.
    if (!dirs[d].empty()) at += 2 + 12 * static_cast<std::uint32_t>(dirs[d].size()) + 4;
  }
  // A pointer is replaced only while it is still the {0} placeholder and only when its target
  // directory exists, so a pointer value given by the fixture stays as given.
  auto setPointer = [&](int dir, int tag, int target) {
    for (auto& t : dirs[dir])
      if (t.tag == tag && t.ints == std::vector<std::int64_t>{0} && offsets[target]) t.ints = {offsets[target]};
  };
  setPointer(0, 34665, 1);
  setPointer(0, 34853, 2);
  setPointer(1, 40965, 3);

  Writer w{f.bigEndian, {}};
  w.out.append(f.bigEndian ? "MM" : "II");
  w.U16(42);
  w.U32(8);
  QByteArray data;
  // The data area starts right after the last directory.
  const std::uint32_t dataStart = at;
  for (int d = 0; d < 5; ++d) {
    if (dirs[d].empty()) continue;
    w.U16(static_cast<std::uint32_t>(dirs[d].size()));
    for (const ExifTag& t : dirs[d]) {
      w.U16(static_cast<std::uint32_t>(t.tag));
      w.U16(static_cast<std::uint32_t>(t.type));
      std::uint32_t count = 0;
      QByteArray value = ValueBytes(t, f.bigEndian, count);
      // An overridden count writes the given count and offset as they stand, and the value bytes
      // are not stored.
      if (t.rawCount) {
        w.U32(*t.rawCount);
        w.U32(t.rawOffset.value_or(0));
        continue;
      }
      w.U32(count);
      // Values of up to four bytes sit in the entry itself, zero-padded; longer ones go to the
      // data area and the entry holds their offset.
      if (value.size() <= 4) {
        value.append(QByteArray(4 - value.size(), '\0'));
        w.out.append(value);
      } else {
        w.U32(dataStart + static_cast<std::uint32_t>(data.size()));
        data.append(value);
      }
    }
    // Only IFD0 links onward, to a given ifd1Offset or else to IFD1's computed offset, which is 0
    // when there is no IFD1.
    const std::uint32_t next = d == 0 ? f.ifd1Offset.value_or(offsets[4]) : 0;
    w.U32(next);
  }
  return w.out + data;
}

QByteArray BuildExifJpeg(const QByteArray& tiff, int frameWidth, int frameHeight, const QByteArray& segmentsBeforeApp1) {
  QByteArray out("\xFF\xD8", 2);
  out.append(segmentsBeforeApp1);
  // The segment length counts its own two bytes and the six-byte Exif header besides the TIFF
  // data, and it is written big-endian in two bytes.
  const int length = static_cast<int>(tiff.size()) + 8;
  out.append("\xFF\xE1", 2);
  out.append(static_cast<char>(length >> 8));
  out.append(static_cast<char>(length & 0xFF));
  out.append(QByteArray("Exif\0\0", 6));
  out.append(tiff);
  if (frameWidth > 0) {
    // When a width is given, a baseline frame header follows: length 11, 8-bit precision, height
    // then width in big-endian order, and one component. No scan data is written.
    const char sof[] = {'\xFF', '\xC0', 0, 11, 8, static_cast<char>(frameHeight >> 8), static_cast<char>(frameHeight & 0xFF),
                        static_cast<char>(frameWidth >> 8), static_cast<char>(frameWidth & 0xFF), 1, 1, 0x11, 0};
    out.append(sof, sizeof sof);
  }
  out.append("\xFF\xD9", 2);
  return out;
}
