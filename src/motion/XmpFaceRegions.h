#pragma once
// The face regions that photo tools store in a picture's XMP packet
// (mwg-rs:Regions: digiKam, Lightroom, Picasa, phones), turned into
// rectangles of the upright picture.
#include <QByteArray>
#include <QString>
#include <vector>

// A rectangle as shares of the upright picture's width and height, top-left
// corner and size, clipped to 0..1.
struct FaceShare {
  double X = 0, Y = 0, Width = 0, Height = 0;
};

// Packets and region lists larger than these are not read.
inline constexpr int kMaxXmpPacketBytes = 1 << 20;
inline constexpr int kMaxFaceRegions = 64;

// The XMP packet of a JPEG's APP1 segment ("http://ns.adobe.com/xap/1.0/"),
// looked for among the segments before the picture data; empty when none.
QByteArray XmpPacketFromJpegBytes(const QByteArray& jpeg);

// The XMP packet of a picture file: from its APP1 segment for a JPEG (by
// its first bytes, not its name), else the first <x:xmpmeta> element found
// in the file's first 64 MiB (how PNG, WebP, TIFF, HEIF and JPEG XL files
// usually carry it). Empty when there is none or the file cannot be read.
QByteArray ReadXmpPacket(const QString& path);

// The regions of type Face in packet. Their centres and sizes are shares of
// the picture the packet's AppliedToDimensions names; when those dimensions
// are the stored (not yet turned) picture's and orientation (0, 90, 180 or
// 270, the clockwise turn that makes it upright) turns it on its side, the
// rectangles are turned with the picture; otherwise they are taken as
// measured on the upright picture, as the region format prescribes.
// storedWidth and storedHeight are the picture's size as stored. A packet
// with a document type declaration is refused whole (no entity is ever
// expanded); malformed packets give the regions read before the fault.
std::vector<FaceShare> ParseFaceRegions(const QByteArray& packet, int storedWidth, int storedHeight,
                                        int orientation);
