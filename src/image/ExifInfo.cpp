/*
 * Reads the Exif entries of a JPEG file, or of another format first wrapped as JPEG by
 * EmbeddedExifAsJpeg, into flat lists of entries keyed by tag and directory kind. SetImageFileName
 * or ReadBytes store the bytes and find the first APP1 marker with FindApp1In. Parse then walks
 * IFD0, the Exif, GPS and Interop directories into main_ and IFD1's chain into thumbnail_, copying
 * each value's bytes. The typed getters search main_ only and decode with the byte order of the
 * TIFF header. Errors go through ReportError, which throws EExifError unless an installed OnError
 * handler returns false; the getter then returns its empty value.
 */
#include "image/ExifInfo.h"

#include "image/EmbeddedExif.h"
#include "image/ExifText.h"

#include "platform/RegularFile.h"
#include <cstdlib>

namespace {

// The TIFF data must lie within this distance after the APP1 marker; an
// APP1 segment holds at most 64 KiB, so real files stay far inside it.
constexpr std::int64_t kParseWindow = 1 << 20;
// All value bytes of one file together; more means a hostile file.
constexpr std::size_t kValueBudget = 8u << 20;

// Thrown by the bounds checks and caught in Parse, which turns it into a false result.
struct ParseFailure {};

// Needs a start-of-image marker at byte 0, then scans for the pair FF E1, counting every byte read
// against searchBytes. For FF D8 FF E1 the result is 2, the offset of the FF. It gives -1 for a
// non-JPEG, for running out of bytes, or for passing the limit.
std::int64_t FindApp1In(const QByteArray& bytes, int searchBytes) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const std::int64_t size = bytes.size();
  if (size < 2 || d[0] != 0xFF || d[1] != 0xD8) return -1;
  std::int64_t pos = 2, count = 0;
  while (count <= searchBytes) {
    if (pos >= size) return -1;
    const std::uint8_t b = d[pos++];
    ++count;
    if (b != 0xFF) continue;
    if (pos >= size) return -1;
    ++count;
    if (d[pos++] == 0xE1) return pos - 2;
    // In FF FF E1 the second FF is read again as a pair start, so the marker is still found.
    --pos;  // the second byte may itself start the pair
  }
  return -1;
}

// Bounds-checked reads in the byte order of the TIFF header.
struct TiffBytes {
  // The bytes every offset is checked against.
  const std::uint8_t* data;
  std::int64_t size;
  // True for "MM", big-endian data.
  bool big;

  void Need(std::int64_t pos, std::int64_t n) const {
    // n > size - pos is tested instead of pos + n > size, so huge offsets cannot overflow.
    if (pos < 0 || n < 0 || pos > size || n > size - pos) throw ParseFailure{};
  }
  std::uint32_t U16(std::int64_t pos) const {
    Need(pos, 2);
    const std::uint8_t* p = data + pos;
    // Bytes 01 02 read as 0x0102 when big and 0x0201 otherwise.
    return big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
  }
  std::uint32_t U32(std::int64_t pos) const {
    Need(pos, 4);
    const std::uint8_t* p = data + pos;
    return big ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
               : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
  }
};

std::uint32_t BigEndian16(const QByteArray& bytes, std::int64_t pos) {
  // Unchecked: the callers make sure that pos + 2 does not pass the end.
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + pos;
  return std::uint32_t(p[0]) << 8 | p[1];
}

bool IsStartOfFrame(std::uint32_t m) {
  // JPEG start-of-frame markers C0 to CF, leaving out C4, C8 and CC, which are not frame headers.
  return (m >= 0xC0 && m <= 0xC3) || (m >= 0xC5 && m <= 0xC7) || (m >= 0xC9 && m <= 0xCB) || (m >= 0xCD && m <= 0xCF);
}

}  // namespace

QString ExifErrorMessage(int code) {
  // Any code not listed gets the generic message.
  switch (code) {
    case kExifFileNotFound: return QStringLiteral("ファイルが見つかりません");
    case kExifNotExif: return QStringLiteral("Exif、またはDCF形式ではありません");
    case kExifBadUserComment: return QStringLiteral("ユーザコメントは不明な形式です");
    case kExifNotAscii: return QStringLiteral("ASCII文字以外は書き込みできません");
    case kExifBadStream: return QStringLiteral("不正なストリーム");
    case kExifBadIndex: return QStringLiteral("不正なインデックス");
    case kExifTagNotFound: return QStringLiteral("タグが見つかりません");
    case kExifUnknownDate: return QStringLiteral("日時は不明です");
    default: return QStringLiteral("不明なエラーです");
  }
}

EExifError::EExifError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

int ExifTypeSize(int type) {
  // Byte sizes of the TIFF field types. Type 0 and unknown types give 0, so such entries keep no
  // value bytes.
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
  }
}

QString FormatRational(std::int64_t numerator, std::int64_t denominator) {
  // The sign comes from the two signs: -3 and 4 give "-3/4", while -3 and -4 give "3/4".
  const bool negative = (numerator < 0) != (denominator < 0);
  return (negative ? QStringLiteral("-") : QString()) +
         QStringLiteral("%1/%2").arg(std::llabs(numerator)).arg(std::llabs(denominator));
}

// fileName_ and the callbacks are left as they are; -1 marks offsets that are not yet found.
void TExifInfo::Clear() {
  main_.clear();
  thumbnail_.clear();
  bytes_.clear();
  tiffBase_ = -1;
  app1_ = -1;
  bigEndian_ = false;
}

void TExifInfo::ReportError(int code) {
  // A handler that returns false suppresses the throw; with no handler the error always throws.
  if (OnError && !OnError(code)) return;
  throw EExifError(code, ExifErrorMessage(code));
}

std::int64_t TExifInfo::FindApp1(const QString& path) const {
  // For wrapped formats the APP1 marker sits right after the start-of-image marker of the built
  // bytes.
  if (HasEmbeddedExifFormat(path)) return FindApp1In(EmbeddedExifAsJpeg(path), SearchBytes);
  RegularFile file = RegularFile::Open(path);
  if (!file.IsOpen()) return -1;
  return FindApp1In(file.ReadAt(0, static_cast<qint64>(SearchBytes) + 4), SearchBytes);
}

void TExifInfo::SetImageFileName(const QString& name) {
  Clear();
  fileName_ = name;
  // An empty name leaves the object cleared and reports nothing.
  if (name.isEmpty()) return;
  // Only a regular file: a FIFO or a device would block or never end.
  RegularFile file = RegularFile::Open(name);
  if (!file.IsOpen()) {
    ReportError(kExifFileNotFound);
    return;
  }
  // The open file only proves that the file exists; the embedded reader opens it again by path.
  if (HasEmbeddedExifFormat(name)) {
    ReadBytes(EmbeddedExifAsJpeg(name), name);
    return;
  }
  // Enough bytes for the marker search plus the whole parse window after it.
  ReadBytes(file.ReadAt(0, static_cast<qint64>(SearchBytes) + 4 + kParseWindow), name);
}

void TExifInfo::ReadBytes(const QByteArray& bytes, const QString& name) {
  Clear();
  fileName_ = name;
  bytes_ = bytes;
  app1_ = FindApp1In(bytes_, SearchBytes);
  if (app1_ < 0) {
    ReportError(kExifNotExif);
    return;
  }
  // Both lists are emptied, so that when OnError suppresses the throw no half-read entries remain.
  if (!Parse()) {
    main_.clear();
    thumbnail_.clear();
    ReportError(kExifBadStream);
    return;
  }
  // OnUpdate is only called after a successful parse.
  if (OnUpdate) OnUpdate();
}

bool TExifInfo::Parse() {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes_.constData());
  // Every offset is checked against this cap, so no entry can reach more than kParseWindow past
  // the marker.
  const std::int64_t size = std::min<std::int64_t>(bytes_.size(), app1_ + kParseWindow);
  // The TIFF header follows the identifier "Exif" and its two zero bytes.
  std::int64_t pos = app1_;
  int zeros = 0;
  // Counts zero bytes from the marker onward and stops at the first non-zero byte once two have
  // been seen; after "Exif\0\0II" it stops on the first 'I'.
  for (;;) {
    if (pos >= size) return false;
    if (data[pos++] == 0) ++zeros;
    if (zeros >= 2 && pos < size && data[pos] != 0) break;
  }
  // All TIFF offsets below count from this base.
  tiffBase_ = pos;
  if (pos + 2 > size) return false;
  if (data[pos] == 'I' && data[pos + 1] == 'I') bigEndian_ = false;
  else if (data[pos] == 'M' && data[pos + 1] == 'M') bigEndian_ = true;
  else return false;
  const TiffBytes tiff{data, size, bigEndian_};
  // The budget is shared by every directory, the thumbnail's included.
  std::size_t budget = kValueBudget;

  // A directory is a 2-byte count, 12 bytes per entry, then a 4-byte offset of the next directory,
  // which is returned. For count 3, 40 bytes must follow the count.
  auto readDirectory = [&](std::int64_t offset, int kind, TEntryItems& into) -> std::uint32_t {
    const std::int64_t start = tiffBase_ + offset;
    const std::uint32_t count = tiff.U16(start);
    tiff.Need(start + 2, static_cast<std::int64_t>(count) * 12 + 4);
    for (std::uint32_t k = 0; k < count; ++k) {
      const std::int64_t at = start + 2 + static_cast<std::int64_t>(k) * 12;
      TEntryItem e;
      e.Tag = static_cast<std::uint16_t>(tiff.U16(at));
      e.Type = static_cast<std::uint16_t>(tiff.U16(at + 2));
      e.Count = tiff.U32(at + 4);
      e.Directory = kind;
      // Computed in 64 bits: even a count of 2^32 - 1 times 8 bytes fits, and an unknown type
      // gives 0 bytes.
      const std::int64_t bytes = static_cast<std::int64_t>(ExifTypeSize(e.Type)) * e.Count;
      std::int64_t valueAt = at + 8;
      // Values of up to 4 bytes sit in the entry itself; larger ones sit at an offset from
      // tiffBase_.
      if (bytes > 4) {
        e.ValueOutside = true;
        e.ValueOffset = tiff.U32(at + 8);
        valueAt = tiffBase_ + e.ValueOffset;
      }
      tiff.Need(valueAt, bytes);
      if (static_cast<std::size_t>(bytes) > budget) throw ParseFailure{};
      budget -= static_cast<std::size_t>(bytes);
      e.Data.assign(data + valueAt, data + valueAt + bytes);
      into.push_back(std::move(e));
    }
    return tiff.U32(start + 2 + static_cast<std::int64_t>(count) * 12);
  };
  // The pointer tags name a fixed set of directories; none is followed
  // twice, so a pointer back to an earlier directory cannot loop.
  auto pointer = [&](const TEntryItems& list, int tag, int kind, std::int64_t& offset) {
    for (const TEntryItem& e : list)
      if (e.Tag == tag && e.Directory == kind && (e.Type == 4 || e.Type == 3) && e.Count >= 1) {
        offset = Decode(e, 0);
        return true;
      }
    return false;
  };

  std::uint32_t ifd1 = 0;
  try {
    // The offset of IFD0 follows the byte-order mark and the number 42.
    ifd1 = readDirectory(tiff.U32(tiffBase_ + 4), kIfd0, main_);
    std::int64_t at = 0;
    // Tags 34665 and 34853 in IFD0 point to the Exif and GPS directories; 40965 in the Exif
    // directory points to the Interop directory. at is only changed when a pointer is found.
    if (pointer(main_, 34665, kIfd0, at)) readDirectory(at, kExifIfd, main_);
    if (pointer(main_, 34853, kIfd0, at)) readDirectory(at, kGpsIfd, main_);
    if (pointer(main_, 40965, kExifIfd, at)) readDirectory(at, kInteropIfd, main_);
  } catch (const ParseFailure&) {
    return false;
  }
  // The thumbnail directories are optional: damage there loses only them.
  if (ifd1 != 0) {
    try {
      // IFD1's entries are tagged kIfd0 because they go into their own list.
      readDirectory(ifd1, kIfd0, thumbnail_);
      std::int64_t at = 0;
      if (pointer(thumbnail_, 34665, kIfd0, at)) readDirectory(at, kExifIfd, thumbnail_);
      if (pointer(thumbnail_, 40965, kExifIfd, at)) readDirectory(at, kInteropIfd, thumbnail_);
    } catch (const ParseFailure&) {
      thumbnail_.clear();
    }
  }
  return true;
}

std::int64_t TExifInfo::Decode(const TEntryItem& e, int index) const {
  // Gives 0 for unknown types, negative or out-of-range indexes, and non-integer types such as
  // RATIONAL or ASCII.
  const int size = ExifTypeSize(e.Type);
  const std::int64_t at = static_cast<std::int64_t>(index) * size;
  if (size == 0 || index < 0 || at + size > static_cast<std::int64_t>(e.Data.size())) return 0;
  const TiffBytes t{e.Data.data(), static_cast<std::int64_t>(e.Data.size()), bigEndian_};
  switch (e.Type) {
    case 1: return e.Data[static_cast<std::size_t>(at)];
    // Signed types are sign-extended, so an SSHORT stored big-endian as FF FE gives -2.
    case 6: return static_cast<std::int8_t>(e.Data[static_cast<std::size_t>(at)]);
    case 3: return t.U16(at);
    case 8: return static_cast<std::int16_t>(t.U16(at));
    case 4: return t.U32(at);
    case 9: return static_cast<std::int32_t>(t.U32(at));
    default: return 0;
  }
}

const TEntryItem* TExifInfo::FindEntry(int tag, int directory) const {
  // Only main_ is searched, and the first matching entry wins when a tag is repeated.
  for (const TEntryItem& e : main_)
    if (e.Tag == tag && e.Directory == directory) return &e;
  return nullptr;
}

bool TExifInfo::HasTag(int tag, int directory) const { return FindEntry(tag, directory) != nullptr; }

int TExifInfo::ValueCount(int tag, int directory) const {
  const TEntryItem* e = FindEntry(tag, directory);
  if (!e) return 0;
  // Only the values the file really holds count: an entry of an unknown type
  // holds none, whatever count it claims.
  const int size = ExifTypeSize(e->Type);
  if (size == 0) return 0;
  return static_cast<int>(std::min<std::size_t>(e->Count, e->Data.size() / static_cast<std::size_t>(size)));
}

std::vector<std::int64_t> TExifInfo::ShortValues(int tag, int directory) const {
  const TEntryItem* e = FindEntry(tag, directory);
  // Sized from ValueCount, so an entry of another type gives that many zeros.
  std::vector<std::int64_t> values(static_cast<std::size_t>(ValueCount(tag, directory)), 0);
  if (e && (e->Type == 3 || e->Type == 8)) {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = Decode(*e, static_cast<int>(i));
  }
  return values;
}

std::int64_t TExifInfo::ShortValue(int tag, int directory, int index) {
  const TEntryItem* e = FindEntry(tag, directory);
  // ReportError may throw; when it returns, 0 is the result.
  if (!e) return ReportError(kExifTagNotFound), 0;
  // A wrong type gives 0 with no error reported.
  if (e->Type != 3 && e->Type != 8) return 0;
  // The index is checked against the counted values; Parse copied size times Count bytes, so
  // Decode finds them.
  if (index < 0 || static_cast<std::uint32_t>(index) >= e->Count) return ReportError(kExifBadIndex), 0;
  return Decode(*e, index);
}

std::int64_t TExifInfo::LongValue(int tag, int directory, int index) {
  const TEntryItem* e = FindEntry(tag, directory);
  if (!e) return ReportError(kExifTagNotFound), 0;
  if (e->Type != 4 && e->Type != 9) return 0;
  if (index < 0 || static_cast<std::uint32_t>(index) >= e->Count) return ReportError(kExifBadIndex), 0;
  return Decode(*e, index);
}

std::int64_t TExifInfo::IntegerValue(int tag, int directory, int index) {
  const TEntryItem* e = FindEntry(tag, directory);
  // The choice follows the stored type; a missing tag is reported through ShortValue.
  if (e && (e->Type == 4 || e->Type == 9)) return LongValue(tag, directory, index);
  return ShortValue(tag, directory, index);
}

QString TExifInfo::AsciiValue(int tag, int directory) {
  const TEntryItem* e = FindEntry(tag, directory);
  if (!e) return ReportError(kExifTagNotFound), QString();
  if (e->Type != 2) return QString();
  std::size_t n = 0;
  while (n < e->Data.size() && e->Data[n] != 0) ++n;
  return ExifText(QByteArray(reinterpret_cast<const char*>(e->Data.data()), static_cast<qsizetype>(n)));
}

QByteArray TExifInfo::UndefinedValue(int tag, int directory) {
  const TEntryItem* e = FindEntry(tag, directory);
  if (!e) return ReportError(kExifTagNotFound), QByteArray();
  // No type check: any entry's raw bytes are returned.
  return QByteArray(reinterpret_cast<const char*>(e->Data.data()), static_cast<qsizetype>(e->Data.size()));
}

bool TExifInfo::RationalValue(int tag, int directory, int index, std::int64_t& numerator, std::int64_t& denominator) {
  // Zeroed first, so every failure leaves 0/0.
  numerator = denominator = 0;
  const TEntryItem* e = FindEntry(tag, directory);
  if (!e) return ReportError(kExifTagNotFound), false;
  if (e->Type != 5 && e->Type != 10) return false;
  if (index < 0 || static_cast<std::uint32_t>(index) >= e->Count) return ReportError(kExifBadIndex), false;
  const TiffBytes t{e->Data.data(), static_cast<std::int64_t>(e->Data.size()), bigEndian_};
  // Each value is two 4-byte numbers, 8 bytes per index; Parse copied 8 bytes per counted value,
  // so these reads stay in range.
  const std::uint32_t n = t.U32(static_cast<std::int64_t>(index) * 8);
  const std::uint32_t d = t.U32(static_cast<std::int64_t>(index) * 8 + 4);
  // RATIONAL holds two unsigned numbers; only SRATIONAL is signed.
  const bool isSigned = e->Type == 10;
  numerator = isSigned ? std::int64_t{static_cast<std::int32_t>(n)} : std::int64_t{n};
  denominator = isSigned ? std::int64_t{static_cast<std::int32_t>(d)} : std::int64_t{d};
  return true;
}

// Walks the segments from the start-of-image marker by their length fields until a start-of-frame
// marker. Its height is 5 bytes and its width 7 bytes past the marker. Anything that is not a
// marker ends the walk with 0.
int TExifInfo::FrameHeaderSize(bool width) {
  const std::int64_t size = bytes_.size();
  if (size < 2 || BigEndian16(bytes_, 0) != 0xFFD8) return 0;
  std::int64_t pos = 2;
  while (pos + 4 <= size) {
    const std::uint32_t marker = BigEndian16(bytes_, pos);
    if ((marker >> 8) != 0xFF) return 0;
    if (IsStartOfFrame(marker & 0xFF)) {
      if (pos + 9 > size) return 0;
      return static_cast<int>(BigEndian16(bytes_, pos + (width ? 7 : 5)));
    }
    // A segment at pos with length L is followed by the next one at pos + 2 + L.
    pos += 2 + BigEndian16(bytes_, pos + 2);
  }
  return 0;
}

int TExifInfo::ImageWidth() {
  const TEntryItem* e = FindEntry(256, kIfd0);
  // Tag 256 missing from IFD0 falls back to the JPEG frame header, such as the one WrapExifAsJpeg
  // writes.
  if (!e) return FrameHeaderSize(true);
  // Only SHORT and LONG are accepted; any other type is reported as a broken stream.
  if (e->Type != 3 && e->Type != 4) return ReportError(kExifBadStream), 0;
  return static_cast<int>(IntegerValue(256, kIfd0));
}

int TExifInfo::ImageLength() {
  const TEntryItem* e = FindEntry(257, kIfd0);
  if (!e) return FrameHeaderSize(false);
  if (e->Type != 3 && e->Type != 4) return ReportError(kExifBadStream), 0;
  return static_cast<int>(IntegerValue(257, kIfd0));
}

int TExifInfo::Orientation() {
  // A missing tag means 1, the normal orientation; values outside 0..8 give 0.
  if (!HasTag(274, kIfd0)) return 1;
  const std::int64_t v = ShortValue(274, kIfd0);
  return v < 0 || v > 8 ? 0 : static_cast<int>(v);
}

QDateTime TExifInfo::DateTimeOriginalAsDate() {
  // A missing tag is reported by AsciiValue, and that may throw before the date checks.
  const QString text = AsciiValue(36867, kExifIfd);
  // This error is thrown directly, not through ReportError, so OnError cannot suppress it.
  const EExifError unknown(kExifUnknownDate, ExifErrorMessage(kExifUnknownDate));
  if (!text.contains(QLatin1Char(':'))) throw unknown;
  int parts[6];
  // Fixed positions: the year at 0 to 3, then two digits each for month, day, hour, minute and
  // second, one separator apart.
  const int starts[6] = {0, 5, 8, 11, 14, 17}, lengths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    bool ok = false;
    parts[i] = text.mid(starts[i], lengths[i]).trimmed().toInt(&ok);
    if (!ok) throw unknown;
  }
  const QDate date(parts[0], parts[1], parts[2]);
  const QTime time(parts[3], parts[4], parts[5]);
  // Numbers that parse but do not form a date or time, such as month 13, fail here.
  if (!date.isValid() || !time.isValid())
    throw EExifError(kExifUnknownDate, QStringLiteral("日付または時刻が正しくありません"));
  return QDateTime(date, time);
}
