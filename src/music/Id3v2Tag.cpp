/*
 * Reads the ID3v2 tag at byte 0 of a source: it checks the header, walks the frames up to the
 * tag's end, keeps the text of the Title, Artist and Album frames whose encoding byte falls in the
 * asked family, then fills each field from its preferred frame, else its fallback frame. Both
 * public readers share ReadFrames and differ only in that encoding family. Each frame's data is
 * read up to 500 bytes.
 */
#include "music/Id3v2Tag.h"

#include <array>

#include "music/TagText.h"

namespace {

// Also the size added for a footer.
constexpr int64_t kHeaderSize = 10;
// Longer frames are cut to this many bytes, encoding byte included, before decoding.
constexpr int64_t kStoredFrameBytes = 500;

// Frame IDs for one field; version 2 uses the three-letter IDs.
struct FieldFrames {
  const char* field;
  const char* preferred;  // versions 3 and 4
  const char* fallback;
  const char* preferredV2;
  const char* fallbackV2;
};

constexpr std::array<FieldFrames, 3> kFieldFrames = {{
    {"Title", "TIT2", "TIT1", "TT2", "TT1"},
    {"Artist", "TPE1", "TOPE", "TP1", "TOA"},
    {"Album", "TALB", "TOAL", "TAL", "TOT"},
}};

// Needs a non-empty frame, which the caller checks; encoding 0 goes to CP932 and any other byte
// (here only 1) to UTF-16.
QString FrameText(const std::vector<uint8_t>& frame) {
  const auto text = std::span(frame).subspan(1);
  return TrimTagText(frame[0] == 0 ? DecodeCp932Field(text) : DecodeUtf16Tag(text));
}

// Encoding 2 is UTF-16 big-endian without a mark, encoding 3 UTF-8; both
// end at their terminator.
QString UnicodeFrameText(const std::vector<uint8_t>& frame) {
  // The UTF-8 text runs to the first zero byte or to the end of the read bytes.
  const auto text = std::span(frame).subspan(1);
  if (frame[0] == 3) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != 0) ++end;
    return TrimTagText(QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(end)));
  }
  QString result;
  // Bytes are taken in pairs, high byte first, and an odd last byte is dropped; for example 00 41
  // 00 42 00 00 gives "AB".
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(text[i] << 8 | text[i + 1]);
    if (unit == 0) break;
    // A 0xFEFF unit is skipped wherever it stands.
    if (unit == 0xFEFF) continue;
    result.append(QChar(unit));
  }
  return TrimTagText(result);
}

// Version 2 matches only the three-letter IDs, versions 3 and 4 only the four-letter ones.
bool IsWanted(const QString& id, int version) {
  for (const FieldFrames& f : kFieldFrames) {
    if (version == 2 ? (id == f.preferredV2 || id == f.fallbackV2) : (id == f.preferred || id == f.fallback))
      return true;
  }
  return false;
}

}  // namespace

namespace {

// unicode false: the frames in encodings 0 and 1; true: those in 2 and 3.
TagFields ReadFrames(TagByteSource& source, bool unicode) {
  const std::vector<uint8_t> header = source.ReadAt(0, kHeaderSize);
  // Fewer than 10 bytes or no "ID3" mark gives an empty TagFields.
  if (header.size() != kHeaderSize || header[0] != 'I' || header[1] != 'D' || header[2] != '3') return {};
  const int version = header[3];
  if (version < 2 || version > 4) return {};
  // The size uses 7 bits from each of four bytes; for example 00 00 02 01 gives 2<<7 | 1 = 257,
  // plus the 10 header bytes, 267.
  int64_t tagLength = ((header[6] & 0x7F) << 21 | (header[7] & 0x7F) << 14 | (header[8] & 0x7F) << 7 |
                       (header[9] & 0x7F)) + kHeaderSize;
  if (header[5] & 0x10) tagLength += kHeaderSize;  // footer
  // A tag longer than the file is treated as no tag.
  if (tagLength > source.Size()) tagLength = 0;
  if (tagLength <= 0) return {};

  // The texts of the wanted frames by frame ID; a later frame replaces an
  // earlier one with the same ID.
  QHash<QString, QString> frames;
  // Version 2 frame headers hold 3 ID bytes and 3 size bytes; versions 3 and 4 hold 4 ID bytes, 4
  // size bytes and 2 flag bytes.
  const int64_t frameHeaderSize = version == 2 ? 6 : 10;
  int64_t position = kHeaderSize;  // an extended header is not skipped
  while (position < tagLength) {
    const std::vector<uint8_t> frameHeader = source.ReadAt(position, frameHeaderSize);
    if (static_cast<int64_t>(frameHeader.size()) < frameHeaderSize) break;
    // Padding or any byte other than an uppercase letter ends the walk.
    if (frameHeader[0] < 'A' || frameHeader[0] > 'Z') break;
    const int idLength = version == 2 ? 3 : 4;
    const QString id = QString::fromLatin1(reinterpret_cast<const char*>(frameHeader.data()), idLength);
    int64_t size = 0;
    // The size is a plain big-endian integer of 3 or 4 bytes; for example 00 00 01 00 gives 256.
    for (int i = idLength; i < 2 * idLength; ++i) size = size << 8 | frameHeader[i];
    // Version 2 frames have no flag bytes, so nothing is skipped there.
    const bool skipped = version != 2 && (frameHeader[9] & 0x80) != 0;
    const int64_t dataStart = position + frameHeaderSize;
    if (!skipped && size > 0 && IsWanted(id, version)) {
      const std::vector<uint8_t> frame = source.ReadAt(dataStart, std::min(size, kStoredFrameBytes));
      // Nothing read past the file's end leaves the frame out.
      if (frame.empty()) {
      } else if (!unicode && (frame[0] == 0 || frame[0] == 1)) {
        frames[id] = FrameText(frame);
      } else if (unicode && (frame[0] == 2 || frame[0] == 3)) {
        frames[id] = UnicodeFrameText(frame);
      }
    }
    // The walk moves by the declared size, even when only 500 bytes were read or the frame was
    // passed over.
    position = dataStart + size;
  }

  TagFields fields;
  // With a valid header each of the three fields is set, possibly to an empty string.
  for (const FieldFrames& f : kFieldFrames) {
    const QString preferred = version == 2 ? f.preferredV2 : f.preferred;
    const QString fallback = version == 2 ? f.fallbackV2 : f.fallback;
    QString text = frames.value(preferred);
    if (text.isEmpty()) text = frames.value(fallback);
    fields[f.field] = text;
  }
  return fields;
}

}  // namespace

TagFields ReadId3v2(TagByteSource& source) { return ReadFrames(source, false); }

TagFields ReadId3v2UnicodeFrames(TagByteSource& source) { return ReadFrames(source, true); }
