#include <gtest/gtest.h>

#include "motion/PortraitPair.h"

namespace {

TEST(PortraitPair, ShownAsAPairOnlyWhenBothAreUprightOnALandscapeScreen) {
  const MotionOptions on = {KenBurnsStrength::Off, true, false};
  const MotionOptions off = {};
  const PictureSize portrait = {2000, 3000}, landscape = {3000, 2000}, square = {2000, 2000};
  struct Case {
    const char* name;
    MotionOptions options;
    int sw, sh, position, count;
    PictureSize current, next;
    bool pair;
  };
  const Case cases[] = {
      {"two portraits", on, 1920, 1080, 0, 3, portrait, portrait, true},
      {"option off", off, 1920, 1080, 0, 3, portrait, portrait, false},
      {"portrait then landscape", on, 1920, 1080, 0, 3, portrait, landscape, false},
      {"landscape then portrait", on, 1920, 1080, 0, 3, landscape, portrait, false},
      {"square is not portrait", on, 1920, 1080, 0, 3, portrait, square, false},
      {"last of the list has no partner", on, 1920, 1080, 2, 3, portrait, portrait, false},
      {"portrait screen", on, 1080, 1920, 0, 3, portrait, portrait, false},
      {"square screen", on, 1200, 1200, 0, 3, portrait, portrait, false},
      {"empty size", on, 1920, 1080, 0, 3, portrait, {0, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PairDecision d = DecidePortraitPair(c.options, c.sw, c.sh, c.position, c.count, c.current, c.next);
    EXPECT_EQ(d.Pair, c.pair);
    EXPECT_EQ(d.Step, c.pair ? 2 : 1);
  }

  // Two portraits and a landscape: two slides (the pair, then the landscape).
  const PictureSize list[] = {portrait, portrait, landscape};
  int slides = 0;
  for (int i = 0; i < 3; ++slides) {
    i += DecidePortraitPair(on, 1920, 1080, i, 3, list[i], i + 1 < 3 ? list[i + 1] : PictureSize()).Step;
  }
  EXPECT_EQ(slides, 2);
}

TEST(PortraitPair, EachFillsHalfTheScreenWithTheGapBetween) {
  struct Case {
    int sw, sh;
    PictureSize a, b;
    PairLayout expected;
  };
  const Case cases[] = {
      // 1920 wide: gap 19, halves 950; 2:3 photos are height-bound at a
      // scale of 0.36, held as a double just below it: 719 x 1080.
      {1920, 1080, {2000, 3000}, {2000, 3000}, {{231, 0, 719, 1080}, {969, 0, 719, 1080}, {231, 0, 1457, 1080}, 19}},
      // A slim photo beside a wider one: the slim one is narrower, both full height.
      {1920, 1080, {1000, 3000}, {3000, 4000}, {{366, 0, 359, 1080}, {744, 0, 810, 1080}, {366, 0, 1188, 1080}, 19}},
      // A screen barely wider than tall: the wider portrait is bound by its
      // half's width and centred from top to bottom.
      {1280, 1080, {2000, 2800}, {1000, 3000}, {{137, 96, 634, 887}, {783, 0, 359, 1080}, {137, 0, 1005, 1080}, 12}},
  };
  for (const Case& c : cases) {
    const PairLayout l = LayOutPortraitPair(c.sw, c.sh, c.a, c.b);
    EXPECT_EQ(l.Gap, c.expected.Gap);
    EXPECT_EQ(l.First, c.expected.First);
    EXPECT_EQ(l.Second, c.expected.Second);
    EXPECT_EQ(l.Bounds, c.expected.Bounds);
    EXPECT_EQ(l.Second.Left - (l.First.Left + l.First.Width), l.Gap);
    EXPECT_LE(l.First.Width, (c.sw - l.Gap) / 2);
    EXPECT_LE(l.Second.Width, (c.sw - l.Gap) / 2);
  }
}

}  // namespace

namespace {

TEST(PortraitPair, ComposedAsOnePictureWithTheGapFilled) {
  const PairLayout l = LayOutPortraitPair(1280, 1080, {2000, 2800}, {1000, 3000});
  FrameBitmap first(l.First.Width, l.First.Height), second(l.Second.Width, l.Second.Height);
  first.Fill(MakeColorRef(255, 0, 0));
  second.Fill(MakeColorRef(0, 0, 255));
  FrameBitmap pair;
  ComposePortraitPair(first, second, l, MakeColorRef(1, 2, 3), pair);
  ASSERT_EQ(pair.Width, l.Bounds.Width);
  ASSERT_EQ(pair.Height, l.Bounds.Height);
  auto red = [&](int x, int y) { return pair.At(x, y)[2]; };
  auto blue = [&](int x, int y) { return pair.At(x, y)[0]; };
  // The first photo is shorter: centred, with the fill above and below it.
  EXPECT_EQ(red(0, 0), 1);
  EXPECT_EQ(red(0, l.First.Top), 255);
  EXPECT_EQ(red(l.First.Width - 1, l.First.Top + l.First.Height - 1), 255);
  EXPECT_EQ(red(0, l.First.Top + l.First.Height), 1);
  // The gap, then the second photo to the right edge.
  EXPECT_EQ(blue(l.First.Width, 500), 3);
  EXPECT_EQ(blue(l.First.Width + l.Gap - 1, 500), 3);
  EXPECT_EQ(blue(l.First.Width + l.Gap, 0), 255);
  EXPECT_EQ(blue(pair.Width - 1, pair.Height - 1), 255);
}

}  // namespace
