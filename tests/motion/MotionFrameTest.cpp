#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bitmap/ParallelRows.h"
#include "motion/MotionFrame.h"

namespace {

FrameBitmap Noise(int w, int h, unsigned seed) {
  FrameBitmap b(w, h);
  std::mt19937 rng(seed);
  for (std::uint8_t& v : b.Pixels) v = static_cast<std::uint8_t>(rng());
  return b;
}

// Bilinear sampling in doubles, neighbours clamped: what the frame should
// show, up to the rounding of 8-bit weights.
double Reference(const FrameBitmap& s, double u, double v, int c) {
  u = std::clamp(u, 0.0, s.Width - 1.0);
  v = std::clamp(v, 0.0, s.Height - 1.0);
  const int i = static_cast<int>(u), j = static_cast<int>(v);
  const int i1 = std::min(i + 1, s.Width - 1), j1 = std::min(j + 1, s.Height - 1);
  const double fx = u - i, fy = v - j;
  const double top = s.At(i, j)[c] * (1 - fx) + s.At(i1, j)[c] * fx;
  const double bottom = s.At(i, j1)[c] * (1 - fx) + s.At(i1, j1)[c] * fx;
  return top * (1 - fy) + bottom * fy;
}

TEST(MotionFrame, WholeSourceAtItsOwnSizeIsCopiedExactlyOnTheBackground) {
  const FrameBitmap source = Noise(37, 23, 1);
  FrameBitmap frame(50, 40);
  MotionFrameRenderer renderer;
  const ColorRef colour = MakeColorRef(10, 20, 30);
  renderer.Draw(source, {0, 0, 37, 23}, {5, 9, 37, 23}, nullptr, colour, frame);
  for (int y = 0; y < frame.Height; ++y) {
    for (int x = 0; x < frame.Width; ++x) {
      const std::uint8_t* p = frame.At(x, y);
      if (x >= 5 && x < 42 && y >= 9 && y < 32) {
        ASSERT_EQ(std::memcmp(p, source.At(x - 5, y - 9), 3), 0) << x << "," << y;
      } else {
        ASSERT_EQ(p[0], 30);
        ASSERT_EQ(p[1], 20);
        ASSERT_EQ(p[2], 10);
      }
    }
  }

  // A framing moved by whole pixels is the source moved, and the backdrop
  // shows around the place byte for byte.
  const FrameBitmap backdrop = Noise(50, 40, 2);
  renderer.Draw(source, {3, 2, 20, 15}, {0, 0, 20, 15}, &backdrop, colour, frame);
  for (int y = 0; y < frame.Height; ++y) {
    for (int x = 0; x < frame.Width; ++x) {
      const std::uint8_t* expected = x < 20 && y < 15 ? source.At(x + 3, y + 2) : backdrop.At(x, y);
      ASSERT_EQ(std::memcmp(frame.At(x, y), expected, 3), 0) << x << "," << y;
    }
  }
}

TEST(MotionFrame, ZoomedAndPannedFramesAreBilinearWithinOneLevel) {
  const FrameBitmap source = Noise(300, 200, 3);
  struct Case {
    FramingRect framing;
    ScreenPlace place;
  };
  const Case cases[] = {
      {{10.3, 7.7, 250.5, 167.0}, {0, 0, 240, 160}},     // reduced a little, fractional start
      {{0, 0, 300, 200}, {20, 10, 333, 222}},            // enlarged (small photo)
      {{299.5 - 40, 199.5 - 30, 40, 30}, {0, 0, 64, 48}},  // at the far corner, clamped
      {{50, 40, 120, 80}, {-30, -20, 180, 120}},         // place partly off the frame
  };
  MotionFrameRenderer renderer;
  for (const Case& c : cases) {
    FrameBitmap frame(160, 100);
    renderer.Draw(source, c.framing, c.place, nullptr, 0, frame);
    const double sx = c.framing.Width / c.place.Width, sy = c.framing.Height / c.place.Height;
    int worst = 0;
    for (int y = std::max(0, c.place.Top); y < std::min(frame.Height, c.place.Top + c.place.Height); ++y) {
      for (int x = std::max(0, c.place.Left); x < std::min(frame.Width, c.place.Left + c.place.Width); ++x) {
        const double u = c.framing.X + (x - c.place.Left + 0.5) * sx - 0.5;
        const double v = c.framing.Y + (y - c.place.Top + 0.5) * sy - 0.5;
        for (int ch = 0; ch < 3; ++ch) {
          worst = std::max(worst, static_cast<int>(std::abs(frame.At(x, y)[ch] - Reference(source, u, v, ch)) + 0.5));
        }
      }
    }
    EXPECT_LE(worst, 1) << c.framing.X << " " << c.place.Width;
  }
}

// The renderer's own arithmetic written out plainly: taps with 8-bit
// weights, rows blended to 16 bits, then across with rounding.
struct PlainTap {
  int Index, Weight;
};
PlainTap TapAt(double position, int size) {
  if (position <= 0 || size < 2) return {0, 0};
  if (position >= size - 1) return {size - 1, 0};
  const int i = static_cast<int>(position);
  const int w = static_cast<int>(std::lround((position - i) * 256));
  return w >= 256 ? PlainTap{i + 1, 0} : PlainTap{i, w};
}

TEST(MotionFrame, EveryRowWidthGivesTheSameBytesAsThePlainSums) {
  // Widths around the vector loops' steps and their row-end margins; the
  // frame is exactly as wide as the place, so a write past a row's end
  // would land in the next row or outside the frame.
  const FrameBitmap source = Noise(97, 61, 5);
  MotionFrameRenderer renderer;
  for (int width = 1; width <= 41; ++width) {
    const int height = 7;
    FrameBitmap frame(width, height);
    const FramingRect framing{3.7, 2.2, width * 1.13, height * 1.13};
    renderer.Draw(source, framing, {0, 0, width, height}, nullptr, MakeColorRef(9, 9, 9), frame);
    for (int y = 0; y < height; ++y) {
      const PlainTap v = TapAt(framing.Y + (y + 0.5) * framing.Height / height - 0.5, source.Height);
      const int y1 = std::min(v.Index + 1, source.Height - 1);
      for (int x = 0; x < width; ++x) {
        const PlainTap h = TapAt(framing.X + (x + 0.5) * framing.Width / width - 0.5, source.Width);
        const int x1 = std::min(h.Index + 1, source.Width - 1);
        for (int c = 0; c < 3; ++c) {
          const unsigned left = source.At(h.Index, v.Index)[c] * (256u - v.Weight) + source.At(h.Index, y1)[c] * v.Weight;
          const unsigned right = source.At(x1, v.Index)[c] * (256u - v.Weight) + source.At(x1, y1)[c] * v.Weight;
          const unsigned expected = (left * (256u - h.Weight) + right * h.Weight + 32768) >> 16;
          ASSERT_EQ(frame.At(x, y)[c], expected) << "width " << width << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(MotionFrame, SameFrameOnOneThreadOrManyAndNothingForAnEmptySource) {
  const FrameBitmap source = Noise(640, 480, 4);
  FrameBitmap many(320, 200), one(320, 200);
  MotionFrameRenderer renderer;
  renderer.Draw(source, {33.3, 21.1, 500, 375}, {20, 0, 267, 200}, nullptr, 0xFF, many);
  SetRowThreads(1);
  renderer.Draw(source, {33.3, 21.1, 500, 375}, {20, 0, 267, 200}, nullptr, 0xFF, one);
  SetRowThreads(0);
  EXPECT_EQ(many, one);

  FrameBitmap frame(8, 8);
  renderer.Draw(FrameBitmap(), {0, 0, 10, 10}, {0, 0, 8, 8}, nullptr, MakeColorRef(1, 2, 3), frame);
  EXPECT_EQ(frame.At(4, 4)[2], 1);
  FrameBitmap wrongBackdrop(3, 3);  // not the frame's size: the colour instead
  renderer.Draw(source, {0, 0, 10, 10}, {0, 0, 4, 4}, &wrongBackdrop, MakeColorRef(1, 2, 3), frame);
  EXPECT_EQ(frame.At(6, 6)[0], 3);
}

TEST(MotionFrame, SourceIsReducedOnlyToWhatTheTightestFramingNeeds) {
  // A 4000 x 3000 photo in a 1440 x 1080 place: lively needs 1.2 x the place.
  ReducedSize r = MotionSourceSize(4000, 3000, 1440, 1080, KenBurnsStrength::Lively);
  EXPECT_EQ(r.Width, 1728);
  EXPECT_EQ(r.Height, 1296);
  r = MotionSourceSize(4000, 3000, 1440, 1080, KenBurnsStrength::Off);
  EXPECT_EQ(r.Width, 1440);
  r = MotionSourceSize(1500, 1125, 1440, 1080, KenBurnsStrength::Lively);  // already small enough
  EXPECT_EQ(r.Width, 1500);
  EXPECT_EQ(r.Height, 1125);
}

}  // namespace
