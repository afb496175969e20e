#include <gtest/gtest.h>

#include "motion/BlurredBackdrop.h"

namespace {

FrameBitmap TwoColours(int w, int h, bool sideBySide, ColorRef first, ColorRef second) {
  FrameBitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const ColorRef c = (sideBySide ? x < w / 2 : y < h / 2) ? first : second;
      std::uint8_t* p = b.At(x, y);
      p[0] = BlueOf(c);
      p[1] = GreenOf(c);
      p[2] = RedOf(c);
    }
  }
  return b;
}

int Darkened(int v) { return (v * 2 + 1) / 3; }

TEST(BlurredBackdrop, AFlatPhotoGivesItsColourDarkenedByAThirdEverywhere) {
  for (const auto& [pw, ph] : {std::pair{640, 480}, {90, 300}, {1, 1}, {4000, 30}}) {
    FrameBitmap photo(pw, ph);
    photo.Fill(MakeColorRef(200, 101, 3));
    FrameBitmap backdrop;
    MakeBlurredBackdrop(photo, 320, 180, backdrop);
    ASSERT_EQ(backdrop.Width, 320);
    ASSERT_EQ(backdrop.Height, 180);
    for (int i = 0; i < 320 * 180; ++i) {
      ASSERT_EQ(backdrop.Pixels[i * 3 + 0], Darkened(3)) << pw;
      ASSERT_EQ(backdrop.Pixels[i * 3 + 1], Darkened(101));
      ASSERT_EQ(backdrop.Pixels[i * 3 + 2], Darkened(200));
    }
  }
}

TEST(BlurredBackdrop, CoversTheScreenAndBlursAcrossAnEdgeByAboutItsReach) {
  const ColorRef green = MakeColorRef(0, 240, 0), blue = MakeColorRef(0, 0, 240);
  // A landscape photo, green on the left, blue on the right, on a screen of
  // the same shape: far from the middle the colours are pure (darkened),
  // near it they mix, and the mix runs from green to blue.
  FrameBitmap backdrop;
  MakeBlurredBackdrop(TwoColours(1600, 900, true, green, blue), 1920, 1080, backdrop);
  const int reach = static_cast<int>(kBackdropBlurShare * 1080);  // 43
  const int row = 540;
  EXPECT_EQ(backdrop.At(0, row)[1], Darkened(240));
  EXPECT_EQ(backdrop.At(960 - 3 * reach, row)[1], Darkened(240));
  EXPECT_EQ(backdrop.At(960 + 3 * reach, row)[0], Darkened(240));
  EXPECT_EQ(backdrop.At(1919, row)[0], Darkened(240));
  int previous = 255;
  for (int x = 960 - reach; x <= 960 + reach; x += 4) {
    const int g = backdrop.At(x, row)[1];
    EXPECT_LE(g, previous);
    previous = g;
  }
  EXPECT_GT(backdrop.At(960 - reach / 4, row)[0], 0);
  EXPECT_GT(backdrop.At(960 + reach / 4, row)[1], 0);
  EXPECT_LT(backdrop.At(960 - reach / 4, row)[1], Darkened(240));

  // A portrait photo, red above and blue below, covering a landscape
  // screen: its middle band fills the screen, so the top is red, the
  // bottom blue, and every column is the same.
  const ColorRef red = MakeColorRef(250, 0, 0);
  MakeBlurredBackdrop(TwoColours(300, 1000, false, red, blue), 640, 360, backdrop);
  EXPECT_EQ(backdrop.At(0, 0)[2], Darkened(250));
  EXPECT_EQ(backdrop.At(639, 0)[2], Darkened(250));
  EXPECT_EQ(backdrop.At(320, 359)[0], Darkened(240));
  EXPECT_EQ(std::memcmp(backdrop.At(0, 170), backdrop.At(500, 170), 3), 0);
  EXPECT_GT(backdrop.At(320, 180)[0], 0);
  EXPECT_GT(backdrop.At(320, 180)[2], 0);

  // An empty photo gives black, not a crash.
  MakeBlurredBackdrop(FrameBitmap(), 16, 9, backdrop);
  EXPECT_EQ(backdrop, [] { FrameBitmap b(16, 9); b.Fill(0); return b; }());
}

}  // namespace
