#include "motion/MotionFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bitmap/ParallelRows.h"
#include "bitmap/TargetClones.h"

namespace {

// Where a destination pixel centre falls in the source, as the lower source
// pixel and the weight 0..256 of the next one (both clamped to the source).
struct Tap {
  int Index;
  int Weight;
};

Tap SourceTap(double position, int size) {
  if (position <= 0 || size < 2) return {0, 0};
  if (position >= size - 1) return {size - 1, 0};
  const int i = static_cast<int>(position);
  int w = static_cast<int>(std::lround((position - i) * 256));
  if (w >= 256) return {i + 1, 0};
  return {i, w};
}

void FillBytes(std::uint8_t* p, int pixels, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  for (int i = 0; i < pixels; ++i, p += 3) {
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
}

// The part of a frame row around the picture: backdrop or colour.
void DrawAround(std::uint8_t* row, const std::uint8_t* backdropRow, int from, int to, ColorRef background) {
  if (to <= from) return;
  if (backdropRow) {
    std::memcpy(row + from * 3, backdropRow + from * 3, static_cast<std::size_t>(to - from) * 3);
  } else {
    FillBytes(row + from * 3, to - from, BlueOf(background), GreenOf(background), RedOf(background));
  }
}

// Two source rows weighted w0 : w1 (summing to 256), kept at 16 bits.
BRINMORA_TARGET_CLONES
void BlendRows(const std::uint8_t* r0, const std::uint8_t* r1, unsigned w0, unsigned w1, std::uint16_t* out,
               int bytes) {
  for (int k = 0; k < bytes; ++k) out[k] = static_cast<std::uint16_t>(r0[k] * w0 + r1[k] * w1);
}

// Each destination pixel from its two blended neighbours across.
BRINMORA_TARGET_CLONES
void SampleAcross(const std::uint16_t* blended, const int* offsets, const std::uint16_t* weights, std::uint8_t* out,
                  int pixels) {
  for (int x = 0; x < pixels; ++x, out += 3) {
    const std::uint16_t* a = blended + offsets[x];
    const unsigned b1 = weights[x], b0 = 256 - b1;
    out[0] = static_cast<std::uint8_t>((a[0] * b0 + a[3] * b1 + 32768) >> 16);
    out[1] = static_cast<std::uint8_t>((a[1] * b0 + a[4] * b1 + 32768) >> 16);
    out[2] = static_cast<std::uint8_t>((a[2] * b0 + a[5] * b1 + 32768) >> 16);
  }
}

// One thread's blended source row, grown when a wider one is needed.
thread_local std::vector<std::uint16_t> blendedRow;

}  // namespace

ReducedSize MotionSourceSize(int photoWidth, int photoHeight, int placeWidth, int placeHeight,
                             KenBurnsStrength strength) {
  if (photoWidth <= 0 || photoHeight <= 0) return {};
  const double zoom = ZoomFactor(strength);
  // The scale at which the widest framing shows zoom photo pixels per screen pixel.
  const double scale = std::max(placeWidth * zoom / photoWidth, placeHeight * zoom / photoHeight);
  if (scale >= 1) return {photoWidth, photoHeight};
  // Rounded up, past the last bits of the division.
  return {std::max(1, static_cast<int>(std::ceil(photoWidth * scale - 1e-6))),
          std::max(1, static_cast<int>(std::ceil(photoHeight * scale - 1e-6)))};
}

void MotionFrameRenderer::Draw(const FrameBitmap& source, const FramingRect& framing, const ScreenPlace& place,
                               const FrameBitmap* backdrop, ColorRef background, FrameBitmap& frame) {
  if (frame.Empty()) return;
  if (backdrop && (backdrop->Width != frame.Width || backdrop->Height != frame.Height)) backdrop = nullptr;
  const int left = std::clamp(place.Left, 0, frame.Width);
  const int right = std::clamp(place.Left + place.Width, left, frame.Width);
  const int top = std::clamp(place.Top, 0, frame.Height);
  const int bottom = std::clamp(place.Top + place.Height, top, frame.Height);
  const bool drawsPicture = !source.Empty() && right > left && bottom > top && framing.Width > 0 && framing.Height > 0;

  // Column taps, for the clipped columns of the place only.
  const double sx = framing.Width / place.Width, sy = framing.Height / place.Height;
  int firstColumn = 0, lastColumn = 0;  // the source columns the taps read
  if (drawsPicture) {
    const int columns = right - left;
    if (static_cast<int>(columnOffset_.size()) < columns) {
      columnOffset_.resize(columns);
      columnWeight_.resize(columns);
    }
    firstColumn = source.Width;
    for (int x = 0; x < columns; ++x) {
      const Tap t = SourceTap(framing.X + (x + left - place.Left + 0.5) * sx - 0.5, source.Width);
      firstColumn = std::min(firstColumn, t.Index);
      lastColumn = std::max(lastColumn, std::min(t.Index + 1, source.Width - 1));
      columnOffset_[x] = t.Index;
      columnWeight_[x] = static_cast<std::uint16_t>(t.Weight);
    }
    // Offsets into the blended row, which starts at firstColumn.
    for (int x = 0; x < columns; ++x) columnOffset_[x] = (columnOffset_[x] - firstColumn) * 3;
  }
  const int spanBytes = (lastColumn - firstColumn + 1) * 3;
  const int* offsets = columnOffset_.data();
  const std::uint16_t* weights = columnWeight_.data();

  ParallelRows(frame.Height, 16, [&](int begin, int end) {
    if (drawsPicture && static_cast<int>(blendedRow.size()) < spanBytes + 3) blendedRow.resize(spanBytes + 3);
    std::uint16_t* blended = blendedRow.data();
    for (int y = begin; y < end; ++y) {
      std::uint8_t* row = frame.Row(y);
      const std::uint8_t* backdropRow = backdrop ? backdrop->Row(y) : nullptr;
      if (!drawsPicture || y < top || y >= bottom) {
        DrawAround(row, backdropRow, 0, frame.Width, background);
        continue;
      }
      DrawAround(row, backdropRow, 0, left, background);
      DrawAround(row, backdropRow, right, frame.Width, background);

      // The two source rows blended from top to bottom, over the columns read.
      const Tap v = SourceTap(framing.Y + (y - place.Top + 0.5) * sy - 0.5, source.Height);
      const std::uint8_t* r0 = source.Row(v.Index) + firstColumn * 3;
      const std::uint8_t* r1 = source.Row(std::min(v.Index + 1, source.Height - 1)) + firstColumn * 3;
      const unsigned w1 = static_cast<unsigned>(v.Weight), w0 = 256 - w1;
      BlendRows(r0, r1, w0, w1, blended, spanBytes);
      // The last column repeated, for a tap on it (its right weight is 0).
      blended[spanBytes] = blended[spanBytes - 3];
      blended[spanBytes + 1] = blended[spanBytes - 2];
      blended[spanBytes + 2] = blended[spanBytes - 1];

      // Then from left to right.
      SampleAcross(blended, offsets, weights, row + left * 3, right - left);
    }
  });
}
