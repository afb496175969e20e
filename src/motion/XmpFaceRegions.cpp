/*
 * Reads face regions from a photo's XMP metadata and returns them as shares (0..1) of the upright
 * picture. ReadXmpPacket finds the packet, in a JPEG's APP1 segments or else by scanning the file
 * for an xmpmeta element, and ParseFaceRegions walks it with a streaming XML reader, collecting
 * each region's fields before ToShare keeps the faces and Turn rotates them when they were
 * measured on the stored picture shown on its side. Packet size, scanned bytes, segments and
 * regions are all capped.
 */
#include "motion/XmpFaceRegions.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/RegularFile.h"

namespace {

const QByteArray kXmpSignature = QByteArrayLiteral("http://ns.adobe.com/xap/1.0/");
const QString kRegionsNs = QStringLiteral("http://www.metadataworkinggroup.com/schemas/regions/");
const QString kAreaNs = QStringLiteral("http://ns.adobe.com/xmp/sType/Area#");
const QString kDimensionsNs = QStringLiteral("http://ns.adobe.com/xap/1.0/sType/Dimensions#");
const QString kRdfNs = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");

// Bytes of a non-JPEG file searched for the packet: 64 MiB.
constexpr qint64 kMaxScannedBytes = qint64(64) << 20;
// Bounds the segment walk, so a file of many short or fill segments still ends.
constexpr int kMaxJpegSegments = 256;

// Empty for text that is not a number or is infinite or NaN, so later arithmetic sees only finite
// values.
std::optional<double> Number(QStringView text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// What one rdf:li of the region list says, from attributes and simple
// elements alike (writers use both forms).
struct RegionFields {
  QString type;
  QString unit;
  std::optional<double> x, y, w, h;

  // Values from other namespaces or names are ignored; a later value for the same name replaces an
  // earlier one, and an unparsable number resets that field to empty.
  void Take(QStringView ns, QStringView name, QStringView value) {
    if (ns == kRegionsNs && name == u"Type") type = value.trimmed().toString();
    if (ns != kAreaNs) return;
    if (name == u"x") x = Number(value);
    if (name == u"y") y = Number(value);
    if (name == u"w") w = Number(value);
    if (name == u"h") h = Number(value);
    if (name == u"unit") unit = value.trimmed().toString();
  }
};

struct Dimensions {
  std::optional<double> w, h;
  void Take(QStringView ns, QStringView name, QStringView value) {
    if (ns != kDimensionsNs) return;
    if (name == u"w") w = Number(value);
    if (name == u"h") h = Number(value);
  }
};

// A region centre and size turned into a clipped top-left rectangle.
std::optional<FaceShare> ToShare(const RegionFields& f) {
  // Only type Face (any case) counts; a missing unit is taken as normalized. Example: x 0.9, w 0.4
  // gives right clamped to 1 and left 0.7, so width 0.3.
  if (f.type.compare(u"Face", Qt::CaseInsensitive) != 0) return std::nullopt;
  if (!f.unit.isEmpty() && f.unit.compare(u"normalized", Qt::CaseInsensitive) != 0) return std::nullopt;
  if (!f.x || !f.y || !f.w || !f.h || *f.w <= 0 || *f.h <= 0) return std::nullopt;
  const double left = std::clamp(*f.x - *f.w / 2, 0.0, 1.0), right = std::clamp(*f.x + *f.w / 2, 0.0, 1.0);
  const double top = std::clamp(*f.y - *f.h / 2, 0.0, 1.0), bottom = std::clamp(*f.y + *f.h / 2, 0.0, 1.0);
  if (right <= left || bottom <= top) return std::nullopt;
  return FaceShare{left, top, right - left, bottom - top};
}

// A rectangle of the stored picture as one of the picture turned clockwise.
FaceShare Turn(const FaceShare& r, int orientation) {
  // For 90: X 0.1, Y 0.2, W 0.3, H 0.4 becomes X 1 - 0.2 - 0.4 = 0.4, Y 0.1, W 0.4, H 0.3. Any
  // other orientation leaves r as it is.
  switch (orientation) {
    case 90: return {1 - r.Y - r.Height, r.X, r.Height, r.Width};
    case 180: return {1 - r.X - r.Width, 1 - r.Y - r.Height, r.Width, r.Height};
    case 270: return {r.Y, 1 - r.X - r.Width, r.Height, r.Width};
    default: return r;
  }
}

bool SameSize(const Dimensions& d, int width, int height) {
  // Rounded so dimensions written as decimals, such as 4000.0, still match.
  return d.w && d.h && std::lround(*d.w) == width && std::lround(*d.h) == height;
}

}  // namespace

QByteArray XmpPacketFromJpegBytes(const QByteArray& jpeg) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
  const qsizetype n = jpeg.size();
  // Segments follow the start marker: each is 0xFF, a marker byte, and a big-endian length that
  // counts its own two bytes.
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return {};
  qsizetype p = 2;
  for (int segment = 0; segment < kMaxJpegSegments && p + 4 <= n; ++segment) {
    if (d[p] != 0xFF) return {};
    const std::uint8_t marker = d[p + 1];
    // A run of 0xFF: moving one byte on makes the next 0xFF the marker's prefix.
    if (marker == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return {};  // the picture data: no more metadata
    const int length = d[p + 2] << 8 | d[p + 3];
    // A segment running past the end of the bytes ends the search, which also rejects a truncated
    // read.
    if (length < 2 || p + 2 + length > n) return {};
    // The payload must begin with the signature followed by a NUL; the packet is everything after
    // it. The length test guarantees the byte after the signature exists.
    if (marker == 0xE1 && length - 2 > kXmpSignature.size()) {
      const QByteArray payload = jpeg.mid(p + 4, length - 2);
      if (payload.startsWith(kXmpSignature) && payload.at(kXmpSignature.size()) == '\0') {
        return payload.mid(kXmpSignature.size() + 1);
      }
    }
    p += 2 + length;
  }
  return {};
}

QByteArray ReadXmpPacket(const QString& path) {
  RegularFile file = RegularFile::Open(path);
  if (!file.IsOpen()) return {};
  const QByteArray head = file.ReadAt(0, 2);
  // Only segment headers and APP1 segments are read; each APP1 is put behind a start marker again
  // so XmpPacketFromJpegBytes can check it on its own.
  if (head.size() == 2 && static_cast<std::uint8_t>(head[0]) == 0xFF && static_cast<std::uint8_t>(head[1]) == 0xD8) {
    // Segments are walked one by one; each is at most 64 KiB.
    QByteArray walked = head;
    qint64 p = 2;
    for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
      const QByteArray header = file.ReadAt(p, 4);
      if (header.size() < 4 || static_cast<std::uint8_t>(header[0]) != 0xFF) break;
      const std::uint8_t marker = static_cast<std::uint8_t>(header[1]);
      if (marker == 0xDA || marker == 0xD9) break;
      const int length = static_cast<std::uint8_t>(header[2]) << 8 | static_cast<std::uint8_t>(header[3]);
      if (marker == 0xE1) {
        const QByteArray segmentBytes = file.ReadAt(p, 2 + length);
        const QByteArray packet = XmpPacketFromJpegBytes(QByteArrayLiteral("\xFF\xD8") + segmentBytes);
        if (!packet.isEmpty()) return packet;
      }
      // Tested after the APP1 read because a length under 2 would not move p forward.
      if (length < 2) break;
      p += 2 + length;
    }
    return {};
  }
  // The first xmpmeta element through its closing tag; a packet over kMaxXmpPacketBytes gives
  // nothing.
  const QByteArray bytes = file.ReadAt(0, std::min<qint64>(file.Size(), kMaxScannedBytes));
  const qsizetype start = bytes.indexOf("<x:xmpmeta");
  if (start < 0) return {};
  const QByteArray endTag = QByteArrayLiteral("</x:xmpmeta>");
  const qsizetype end = bytes.indexOf(endTag, start);
  if (end < 0 || end + endTag.size() - start > kMaxXmpPacketBytes) return {};
  return bytes.mid(start, end + endTag.size() - start);
}

std::vector<FaceShare> ParseFaceRegions(const QByteArray& packet, int storedWidth, int storedHeight,
                                        int orientation) {
  std::vector<FaceShare> faces;
  if (packet.isEmpty() || packet.size() > kMaxXmpPacketBytes) return faces;
  // Entities are never expanded: a packet that declares any is not read.
  if (packet.contains("<!DOCTYPE") || packet.contains("<!ENTITY")) return faces;

  QXmlStreamReader xml(packet);
  xml.setNamespaceProcessing(true);
  Dimensions applied;
  int regionsDepth = -1;  // depth of the mwg-rs:Regions element while inside it
  int listDepth = -1;     // of mwg-rs:RegionList
  int itemDepth = -1;     // of the rdf:li of one region
  int dimensionsDepth = -1;
  int depth = 0;
  RegionFields fields;
  QString elementNs, elementName;  // of the innermost element, for its text
  std::vector<RegionFields> regions;

  // Also stops at the end of input or after a read error, with the regions gathered so far.
  while (!xml.atEnd() && static_cast<int>(regions.size()) < kMaxFaceRegions) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const QStringView ns = xml.namespaceUri(), name = xml.name();
      elementNs = ns.toString();
      elementName = name.toString();
      // Nothing counts until inside a Regions element; an rdf:li starts a region only when no
      // region is open, so nested lists do not reset its fields.
      if (regionsDepth < 0 && ns == kRegionsNs && name == u"Regions") regionsDepth = depth;
      if (regionsDepth < 0) continue;
      if (listDepth < 0 && ns == kRegionsNs && name == u"RegionList") listDepth = depth;
      // Only outside a region, so a region's own dimensions are not taken as the packet's.
      if (ns == kRegionsNs && name == u"AppliedToDimensions" && itemDepth < 0) dimensionsDepth = depth;
      if (listDepth >= 0 && itemDepth < 0 && ns == kRdfNs && name == u"li") {
        itemDepth = depth;
        fields = RegionFields();
      }
      for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (itemDepth >= 0) fields.Take(a.namespaceUri(), a.name(), a.value());
        if (dimensionsDepth >= 0) applied.Take(a.namespaceUri(), a.name(), a.value());
      }
    } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
      // Text belongs to the innermost open element; EndElement clears its name, so text after a
      // child closes is ignored.
      if (itemDepth >= 0) fields.Take(elementNs, elementName, xml.text());
      if (dimensionsDepth >= 0) applied.Take(elementNs, elementName, xml.text());
    } else if (token == QXmlStreamReader::EndElement) {
      // Pushed whether complete or not; ToShare drops those lacking fields.
      if (depth == itemDepth) {
        regions.push_back(fields);
        itemDepth = -1;
      }
      if (depth == dimensionsDepth) dimensionsDepth = -1;
      if (depth == listDepth) listDepth = -1;
      if (depth == regionsDepth) regionsDepth = -1;
      elementNs.clear();
      elementName.clear();
      --depth;
    } else if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
      // Any DTD or entity reference discards the whole packet, including regions already read.
      return {};
    }
  }

  // Regions measured on the stored picture while it shows turned on its
  // side are turned with it; every other packet measures the upright one.
  const bool sideways = orientation == 90 || orientation == 270;
  // Example: stored 4000x3000, orientation 90, AppliedToDimensions 4000x3000: the regions were
  // measured on the stored picture and are turned. A square stored picture cannot show which was
  // measured, so it is never turned.
  const bool measuredStored =
      sideways && storedWidth != storedHeight && SameSize(applied, storedWidth, storedHeight);
  for (const RegionFields& r : regions) {
    if (const std::optional<FaceShare> share = ToShare(r)) {
      faces.push_back(measuredStored ? Turn(*share, orientation) : *share);
    }
  }
  return faces;
}
