/*
 * Both sources cut a read at the end of their bytes; a negative offset, a count of zero or less,
 * or an offset at or past the end gives an empty vector.
 */
#include "music/TagByteSource.h"

#include <algorithm>

std::vector<uint8_t> FileTagSource::ReadAt(int64_t offset, int64_t count) {
  const int64_t size = Size();
  if (offset < 0 || count <= 0 || offset >= size) return {};
  // For example size 100, offset 90 and count 20 read 10 bytes.
  count = std::min(count, size - offset);
  const QByteArray got = file_.ReadAt(offset, count);
  return {got.begin(), got.end()};
}

std::vector<uint8_t> MemoryTagSource::ReadAt(int64_t offset, int64_t count) {
  const int64_t size = Size();
  if (offset < 0 || count <= 0 || offset >= size) return {};
  count = std::min(count, size - offset);
  return {bytes_.begin() + offset, bytes_.begin() + offset + count};
}
