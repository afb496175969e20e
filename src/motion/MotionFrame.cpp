#include "motion/MotionFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRINMORA_HAVE_AVX2_PATH 1
#endif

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

// The part of a frame row around the picture, copied from the backdrop's
// row or from a row of the background colour.
void DrawAround(std::uint8_t* row, const std::uint8_t* aroundRow, int from, int to) {
  if (to > from) std::memcpy(row + from * 3, aroundRow + from * 3, static_cast<std::size_t>(to - from) * 3);
}

// Two source rows weighted w0 : w1 (summing to 256), kept at 16 bits.
// Written out in vectors: the compiler leaves this loop scalar at -O2.
BRINMORA_TARGET_CLONES
void BlendRows(const std::uint8_t* r0, const std::uint8_t* r1, unsigned w0, unsigned w1, std::uint16_t* out,
               int bytes) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i m0 = _mm_set1_epi16(static_cast<short>(w0));
  const __m128i m1 = _mm_set1_epi16(static_cast<short>(w1));
  for (; k + 16 <= bytes; k += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + k));
    const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), m0),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), m1));
    const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), m0),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), m1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), high);
  }
#endif
  for (; k < bytes; ++k) out[k] = static_cast<std::uint16_t>(r0[k] * w0 + r1[k] * w1);
}

// Each destination pixel from its two blended neighbours across:
// (a * (256 - w) + b * w + 32768) >> 16 per channel, a and b the blended
// 16-bit values of the left and right source pixel.
void SampleAcrossPlain(const std::uint16_t* blended, const int* offsets, const std::uint16_t* weights,
                       std::uint8_t* out, int pixels) {
  for (int x = 0; x < pixels; ++x, out += 3) {
    const std::uint16_t* a = blended + offsets[x];
    const unsigned b1 = weights[x], b0 = 256 - b1;
    out[0] = static_cast<std::uint8_t>((a[0] * b0 + a[3] * b1 + 32768) >> 16);
    out[1] = static_cast<std::uint8_t>((a[1] * b0 + a[4] * b1 + 32768) >> 16);
    out[2] = static_cast<std::uint8_t>((a[2] * b0 + a[5] * b1 + 32768) >> 16);
  }
}

#if defined(__SSE2__)
// The same sums, one pixel per vector: the six values of the two source
// pixels are spread to [a0 a1 a2 0 b0 b1 b2 0], multiplied by the column's
// weights [256-w x3, 0, w x3, 0] into 32-bit products (low and high
// halves), and the two halves added. Four pixels are stored as four
// overlapping 4-byte writes, each one's spare byte overwritten by the next
// pixel; the last pixels of the row go through the plain loop so nothing is
// written past it. Reads up to two values past a right neighbour (the
// blended row is padded).
inline __m128i SamplePixel(const std::uint16_t* blended, int offset, const std::uint16_t* weightVector) {
  const __m128i firstThree = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
  const __m128i nextThree = _mm_set_epi16(0, 0, -1, -1, -1, 0, 0, 0);
  const __m128i half = _mm_set1_epi32(32768);
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + offset));
  const __m128i spread = _mm_or_si128(_mm_and_si128(v, firstThree), _mm_slli_si128(_mm_and_si128(v, nextThree), 2));
  const __m128i weight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weightVector));
  const __m128i lo = _mm_mullo_epi16(spread, weight);
  const __m128i hi = _mm_mulhi_epu16(spread, weight);
  const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi)), half);
  return _mm_srli_epi32(sum, 16);
}

void SampleAcrossSse2(const std::uint16_t* blended, const int* offsets, const std::uint16_t* weights,
                      const std::uint16_t* weightVectors, std::uint8_t* out, int pixels) {
  int x = 0;
  for (; x + 5 <= pixels; x += 4, out += 12) {
    const __m128i p0 = SamplePixel(blended, offsets[x], weightVectors + 8 * x);
    const __m128i p1 = SamplePixel(blended, offsets[x + 1], weightVectors + 8 * x + 8);
    const __m128i p2 = SamplePixel(blended, offsets[x + 2], weightVectors + 8 * x + 16);
    const __m128i p3 = SamplePixel(blended, offsets[x + 3], weightVectors + 8 * x + 24);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    const std::uint32_t b0 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    const std::uint32_t b1 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 4)));
    const std::uint32_t b2 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 8)));
    const std::uint32_t b3 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 12)));
    std::memcpy(out, &b0, 4);
    std::memcpy(out + 3, &b1, 4);
    std::memcpy(out + 6, &b2, 4);
    std::memcpy(out + 9, &b3, 4);
  }
  SampleAcrossPlain(blended, offsets + x, weights + x, out, pixels - x);
}
#endif

#ifdef BRINMORA_HAVE_AVX2_PATH
// Two pixels per vector (one in each 128-bit lane, their weight vectors
// side by side in the table), eight per round: the four results are packed
// to bytes, put back in pixel order, squeezed to 12 bytes per lane and
// stored as two 16-byte writes whose spare bytes the next round overwrites.
__attribute__((target("avx2"))) inline __m256i SampleTwoPixels(const std::uint16_t* blended, const int* offsets,
                                                                const std::uint16_t* weightVectors) {
  const __m256i spread =
      _mm256_setr_epi8(0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, -1, -1, 0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10,
                       11, -1, -1);
  const __m256i half = _mm256_set1_epi32(32768);
  const __m256i v = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + offsets[0]))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + offsets[1])), 1);
  const __m256i pairs = _mm256_shuffle_epi8(v, spread);
  const __m256i weight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weightVectors));
  const __m256i lo = _mm256_mullo_epi16(pairs, weight);
  const __m256i hi = _mm256_mulhi_epu16(pairs, weight);
  const __m256i sum =
      _mm256_add_epi32(_mm256_add_epi32(_mm256_unpacklo_epi16(lo, hi), _mm256_unpackhi_epi16(lo, hi)), half);
  return _mm256_srli_epi32(sum, 16);
}

__attribute__((target("avx2"))) void SampleAcrossAvx2(const std::uint16_t* blended, const int* offsets,
                                                       const std::uint16_t* weights,
                                                       const std::uint16_t* weightVectors, std::uint8_t* out,
                                                       int pixels) {
  const __m256i pixelOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const __m256i squeeze = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                           8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  // The second write reaches 4 bytes past the eighth pixel: two more pixels
  // must follow in the row.
  for (; x + 10 <= pixels; x += 8, out += 24) {
    const __m256i p01 = SampleTwoPixels(blended, offsets + x, weightVectors + 8 * x);
    const __m256i p23 = SampleTwoPixels(blended, offsets + x + 2, weightVectors + 8 * x + 16);
    const __m256i p45 = SampleTwoPixels(blended, offsets + x + 4, weightVectors + 8 * x + 32);
    const __m256i p67 = SampleTwoPixels(blended, offsets + x + 6, weightVectors + 8 * x + 48);
    // Lane by lane: [p0 p2 p4 p6] and [p1 p3 p5 p7], four bytes each.
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(p01, p23), _mm256_packs_epi32(p45, p67));
    const __m256i packed = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, pixelOrder), squeeze);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(packed, 1));
  }
  SampleAcrossPlain(blended, offsets + x, weights + x, out, pixels - x);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

void SampleAcross(const std::uint16_t* blended, const int* offsets, const std::uint16_t* weights,
                  const std::uint16_t* weightVectors, std::uint8_t* out, int pixels) {
#ifdef BRINMORA_HAVE_AVX2_PATH
  if (HasAvx2()) {
    SampleAcrossAvx2(blended, offsets, weights, weightVectors, out, pixels);
    return;
  }
#endif
#if defined(__SSE2__)
  SampleAcrossSse2(blended, offsets, weights, weightVectors, out, pixels);
#else
  SampleAcrossPlain(blended, offsets, weights, out, pixels);
#endif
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
      columnWeightVector_.resize(static_cast<std::size_t>(columns) * 8);
    }
    firstColumn = source.Width;
    for (int x = 0; x < columns; ++x) {
      const Tap t = SourceTap(framing.X + (x + left - place.Left + 0.5) * sx - 0.5, source.Width);
      firstColumn = std::min(firstColumn, t.Index);
      lastColumn = std::max(lastColumn, std::min(t.Index + 1, source.Width - 1));
      columnOffset_[x] = t.Index;
      columnWeight_[x] = static_cast<std::uint16_t>(t.Weight);
      const auto right = static_cast<std::uint16_t>(t.Weight), left = static_cast<std::uint16_t>(256 - t.Weight);
      std::uint16_t* vector = &columnWeightVector_[static_cast<std::size_t>(x) * 8];
      vector[0] = vector[1] = vector[2] = left;
      vector[4] = vector[5] = vector[6] = right;
      vector[3] = vector[7] = 0;
    }
    // Offsets into the blended row, which starts at firstColumn.
    for (int x = 0; x < columns; ++x) columnOffset_[x] = (columnOffset_[x] - firstColumn) * 3;
  }
  const int spanBytes = (lastColumn - firstColumn + 1) * 3;
  const int* offsets = columnOffset_.data();
  const std::uint16_t* weights = columnWeight_.data();
  const std::uint16_t* weightVectors = columnWeightVector_.data();

  // Around the picture: the backdrop, else a row of the background colour
  // (filled again only when the colour or the width changes).
  if (!backdrop && (colourRowColour_ != background || static_cast<int>(colourRow_.size()) != frame.Width * 3)) {
    colourRow_.resize(static_cast<std::size_t>(frame.Width) * 3);
    for (std::size_t i = 0; i < colourRow_.size(); i += 3) {
      colourRow_[i] = BlueOf(background);
      colourRow_[i + 1] = GreenOf(background);
      colourRow_[i + 2] = RedOf(background);
    }
    colourRowColour_ = background;
  }

  ParallelRows(frame.Height, 16, [&](int begin, int end) {
    // The repeated last column, and two values the vector sampling may read.
    if (drawsPicture && static_cast<int>(blendedRow.size()) < spanBytes + 5) blendedRow.resize(spanBytes + 5);
    std::uint16_t* blended = blendedRow.data();
    for (int y = begin; y < end; ++y) {
      std::uint8_t* row = frame.Row(y);
      const std::uint8_t* aroundRow = backdrop ? backdrop->Row(y) : colourRow_.data();
      if (!drawsPicture || y < top || y >= bottom) {
        DrawAround(row, aroundRow, 0, frame.Width);
        continue;
      }
      DrawAround(row, aroundRow, 0, left);
      DrawAround(row, aroundRow, right, frame.Width);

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
      SampleAcross(blended, offsets, weights, weightVectors, row + left * 3, right - left);
    }
  });
}
