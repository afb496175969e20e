/*
 * Follows a photo from FitImage's size through PrepareFittedImage, which scales it and turns it by
 * the orientation angle, to ComposeScreen, which centres it on the screen with the background
 * colour and draws a filter's frame around it. Each check looks at single pixels at the edges
 * where picture, frame and background meet.
 */
#include <gtest/gtest.h>

#include "engine/FittedImage.h"
#include "support/ImageFixtures.h"

namespace {
FrameBitmap Flat(int w, int h, ColorRef c) {
  FrameBitmap b(w, h);
  b.Fill(c);
  return b;
}
// Bitmap pixels are stored blue, green, red, so each byte is compared with the matching part of
// the colour.
bool IsColour(const FrameBitmap& b, int x, int y, ColorRef c) {
  const std::uint8_t* p = b.At(x, y);
  return p[0] == BlueOf(c) && p[1] == GreenOf(c) && p[2] == RedOf(c);
}
constexpr ColorRef kPicture = 0x00306090;
constexpr ColorRef kBackground = 0x00010203;
}  // namespace

// 1920 minus 1439 leaves 481 columns, and halving that in integers puts the picture at column 240.
// Columns 240 to 1678 are picture, with background on both sides.
TEST(FittedImageTest, LandscapePhotoIsReducedAndCentred) {
  const FrameBitmap photo = Flat(4000, 3000, kPicture);
  const FitResult fit = FitImage(photo.Width, photo.Height, 1920, 1080, 0);
  FrameBitmap fitted = PrepareFittedImage(photo, 0, fit);
  ASSERT_EQ(fitted.Width, 1439);
  ASSERT_EQ(fitted.Height, 1080);
  EXPECT_TRUE(IsColour(fitted, 700, 500, kPicture));
  FrameBitmap screen;
  ComposeScreen(screen, fitted, ScreenLayout{1920, 1080, kBackground, FilterKind::None}, FilterContext{});
  ASSERT_EQ(screen.Width, 1920);
  ASSERT_EQ(screen.Height, 1080);
  EXPECT_TRUE(IsColour(screen, 239, 0, kBackground));
  EXPECT_TRUE(IsColour(screen, 240, 0, kPicture));
  EXPECT_TRUE(IsColour(screen, 240 + 1438, 1079, kPicture));
  EXPECT_TRUE(IsColour(screen, 240 + 1439, 1079, kBackground));
}

TEST(FittedImageTest, OrientationSixIsScaledOnItsSideThenTurned) {
  // Stored 3000 x 2000 with a marker in the stored bottom-left corner, which
  // a clockwise quarter turn brings to the top-left.
  FrameBitmap photo = Flat(3000, 2000, kPicture);
  for (int y = 1900; y < 2000; ++y)
    for (int x = 0; x < 100; ++x) std::memset(photo.At(x, y), 255, 3);
  // The fit is asked for the upright size 2000 x 3000, while the stored 3000 x 2000 bitmap is
  // scaled and then turned by 90.
  const FitResult fit = FitImage(2000, 3000, 1920, 1080, 0);
  const FrameBitmap fitted = PrepareFittedImage(photo, 90, fit);
  ASSERT_EQ(fitted.Width, 719);
  ASSERT_EQ(fitted.Height, 1080);
  EXPECT_TRUE(IsColour(fitted, 5, 5, 0x00FFFFFF));
  EXPECT_TRUE(IsColour(fitted, 713, 5, kPicture));
  EXPECT_TRUE(IsColour(fitted, 5, 1074, kPicture));

  // A half turn keeps the stored size, so the scale is 1080 / 2000 and the width is 1620. The
  // bottom-left marker ends at the top-right, near column 1615.
  const FrameBitmap upsideDown = PrepareFittedImage(photo, 180, FitImage(3000, 2000, 1920, 1080, 0));
  ASSERT_EQ(upsideDown.Width, 1620);
  EXPECT_TRUE(IsColour(upsideDown, 1615, 5, 0x00FFFFFF));
}

TEST(FittedImageTest, EnlargedCopiedAndFramed) {
  const FrameBitmap small = MakeBitmap(640, 480, [](int x, int y) { return std::tuple{x % 256, y % 256, 7}; });
  const FrameBitmap big = PrepareFittedImage(small, 0, FitImage(640, 480, 1920, 1080, 0));
  EXPECT_EQ(big.Width, 1440);
  EXPECT_EQ(big.Height, 1080);

  // At scale exactly 1 the prepared picture is the source unchanged.
  EXPECT_EQ(PrepareFittedImage(small, 0, FitImage(640, 480, 640, 480, 0)), small);

  // Filter 8 keeps 27 pixels free: 1368 x 1026 drawn at (276, 27), inside
  // its white frame of 27 pixels, which starts at (249, 0).
  FrameBitmap framed = PrepareFittedImage(Flat(4000, 3000, kPicture), 0, FitImage(4000, 3000, 1920, 1080, 27));
  ASSERT_EQ(framed.Width, 1368);
  ASSERT_EQ(framed.Height, 1026);
  FrameBitmap screen;
  // The margin of 27 is handed to the frame through FilterContext. The picture starts at (1920 -
  // 1368) / 2 = 276 across and (1080 - 1026) / 2 = 27 down, so the frame begins 27 pixels before
  // that, at 249 across and 0 down.
  ComposeScreen(screen, framed, ScreenLayout{1920, 1080, kBackground, FilterKind::Comic}, FilterContext{27});
  constexpr ColorRef kWhite = 0x00FFFFFF;
  EXPECT_FALSE(IsColour(screen, 276, 27, kWhite));
  EXPECT_TRUE(IsColour(screen, 275, 27, kWhite));
  EXPECT_TRUE(IsColour(screen, 276, 26, kWhite));
  EXPECT_TRUE(IsColour(screen, 249, 0, kWhite));
  EXPECT_TRUE(IsColour(screen, 248, 0, kBackground));
}
