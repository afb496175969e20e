// libFuzzer target: the face regions of an XMP packet, and the packet's
// search among a JPEG's segments, over any bytes.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "motion/XmpFaceRegions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (int orientation : {0, 90}) ParseFaceRegions(bytes, 4000, 3000, orientation);
  const QByteArray packet = XmpPacketFromJpegBytes(bytes);
  if (!packet.isEmpty()) ParseFaceRegions(packet, 3000, 4000, 270);
  return 0;
}
