/*
 * Surrounds the picture with a white border FrameMargin pixels wide on every side and replaces the
 * bitmap with the framed copy, which grows by 2·m in each dimension. A running slideshow with the
 * Increase transition leaves the picture unframed.
 */
#include "filters/FramedResult.h"

#include <cstring>

#include "bitmap/ParallelRows.h"
#include "effects/TransitionKind.h"

bool BorderLeftOut(const FilterContext& context) {
  return context.SlideshowRunning && context.ActiveTransition == TransitionKind::Increase;
}

void FramedResult(FrameBitmap& bitmap, const FilterContext& context) {
  if (BorderLeftOut(context)) return;
  // A negative margin counts as 0, which still rebuilds the picture as an unframed copy.
  const int m = context.FrameMargin > 0 ? context.FrameMargin : 0;
  FrameBitmap framed(bitmap.Width + 2 * m, bitmap.Height + 2 * m);
  // Both offsets equal m, since the framed size is the old size plus 2·m.
  const int left = (framed.Width - bitmap.Width) / 2;
  const int top = (framed.Height - bitmap.Height) / 2;
  const std::size_t leftBytes = static_cast<std::size_t>(left) * 3;
  const std::size_t innerBytes = bitmap.RowBytes();
  const std::size_t rightBytes = framed.RowBytes() - leftBytes - innerBytes;
  // An empty result, such as a zero-width picture with margin 0, is stored without any row work.
  if (framed.Empty()) {
    bitmap = std::move(framed);
    return;
  }
  // Each row is written once: white, or white margins around the old row.
  ParallelRows(framed.Height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      std::uint8_t* out = framed.Row(y);
      if (y < top || y >= top + bitmap.Height) {
        std::memset(out, 255, framed.RowBytes());
        continue;
      }
      std::memset(out, 255, leftBytes);
      if (innerBytes > 0) std::memcpy(out + leftBytes, bitmap.Row(y - top), innerBytes);
      std::memset(out + leftBytes + innerBytes, 255, rightBytes);
    }
  });
  bitmap = std::move(framed);
}
