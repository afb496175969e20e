// Zoom in/out, separate and puzzle: every presented frame against a plain
// version of the formulas, the frame counts and the sleeps.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "TransitionRig.h"
#include "filters/GreyToneFilters.h"
#include "platform/Random.h"
#include "transitions/PuzzleTransition.h"
#include "transitions/SeparateTransition.h"
#include "transitions/ZoomTransition.h"

namespace {
int Nearest(int d, int len, int full) { return ((2 * d + 1) * full) / (2 * len); }

// pixel(x, y) of a w x h screen filled by fn, which returns a pointer to the pixel to take.
FrameBitmap Picture(int w, int h, const std::function<const std::uint8_t*(int, int)>& fn) {
  return Expected(w, h, fn);
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The event log of frames with a sleep of ms before each present.
EventLog Paced(int frames, int ms) {
  EventLog log;
  for (int i = 0; i < frames; ++i) log.insert(log.end(), {ms, kPresented});
  return log;
}
}  // namespace

TEST(ZoomInOut, ShrinksTheOldScreenAwayAndGrowsTheNewOne) {
  const ColorRef background = MakeColorRef(10, 20, 30);
  FrameBitmap plain(1, 1);
  plain.Fill(background);
  // Landscape and portrait, a step of 1 and 2 rows; an odd size; a height
  // under 32 whose step is 0.
  for (auto [w, h] : {std::pair{40, 32}, {45, 67}, {50, 70}, {33, 20}}) {
    SCOPED_TRACE(Size(w, h));
    TransitionRig rig(w, h);
    ZoomInOut(rig.Old, rig.New, rig.Context(background));
    const int step = h / 32;
    // The picture drawn whole at height ph, centred on the background.
    auto centred = [&](const FrameBitmap& picture, int ph) {
      const int pw = static_cast<int>(static_cast<double>(ph) / h * w), x0 = (w - pw) / 2, y0 = (h - ph) / 2;
      return Picture(w, h, [&](int x, int y) -> const std::uint8_t* {
        if (x < x0 || x >= x0 + pw || y < y0 || y >= y0 + ph) return plain.At(0, 0);
        return picture.At(Nearest(x - x0, pw, w), Nearest(y - y0, ph, h));
      });
    };
    std::vector<FrameBitmap> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(centred(rig.Old, h - i * step));
    expected.push_back(centred(rig.Old, 0));  // the plain background
    for (int i = 1; i <= 32; ++i) expected.push_back(centred(rig.New, h - step * (32 - i)));
    ASSERT_EQ(rig.Frames().size(), expected.size());
    for (std::size_t f = 0; f < expected.size(); ++f) ASSERT_EQ(rig.Frames()[f], expected[f]) << "frame " << f;
    EXPECT_EQ(rig.Frames().back(), rig.New);

    // The background frame is held for 120 ms before the new screen grows.
    EventLog log = Paced(31, 2);
    log.push_back(120);
    const EventLog in = Paced(32, 2);
    log.insert(log.end(), in.begin(), in.end());
    EXPECT_EQ(rig.Log, log);
  }
}

TEST(ZoomInOut, WidthIsTheRatioInFloatingPointTruncated) {
  // h / H is rounded to a double before it is multiplied by W, so a width
  // that is a whole number on paper can come out one column narrower:
  // 9 / 33 × 55 = 15 gives 14, 570 / 1050 × 1680 = 912 gives 911. The
  // screens' step is 1 and 32; the frames are 24 and 15 of the zoom out.
  struct Case {
    int W, H, frame, h, w;
  };
  for (const Case& c : {Case{55, 33, 24, 9, 14}, Case{1680, 1050, 15, 570, 911}, Case{40, 32, 16, 16, 20}}) {
    SCOPED_TRACE(Size(c.W, c.H));
    struct Probe final : DisplaySurface {
      int count = 0, wanted = 0, row = 0;
      int left = -1, right = -1;
      void PresentFrame(const FrameBitmap& f) override {
        if (++count != wanted) return;
        for (int x = 0; x < f.Width; ++x) {
          if (f.At(x, row)[2] != 1) continue;
          if (left < 0) left = x;
          right = x;
        }
      }
    } probe;
    probe.wanted = c.frame;
    probe.row = c.H / 2;
    EventLog log;
    RecordingClock clock(log);
    FrameBitmap screen;
    const FrameBitmap oldScreen = Pattern(c.W, c.H, 1), newScreen = Pattern(c.W, c.H, 2);
    ZoomInOut(oldScreen, newScreen, TransitionContext{screen, probe, clock, 0});
    EXPECT_EQ(probe.left, (c.W - c.w) / 2);
    EXPECT_EQ(probe.right - probe.left + 1, c.w);
  }
}

namespace {
// The expected frames of separate: bands before the current one in the
// order show the new screen, later ones the old.
std::vector<FrameBitmap> SeparateFrames(const FourPartPlan& plan, const FrameBitmap& o,
                                        const FrameBitmap& n) {
  const int w = o.Width, h = o.Height, q = h / 4, step = w / 32;
  auto bandOf = [&](int y) { return q == 0 ? 3 : std::min(y / q, 3); };
  std::vector<FrameBitmap> frames;
  std::array<bool, 4> done{};
  for (std::size_t i = 0; i < 4; ++i) {
    const int band = plan.Order[i];
    for (int t = 0; t <= 32; ++t) {
      const int s = t * step;
      frames.push_back(Picture(w, h, [&](int x, int y) -> const std::uint8_t* {
        const int b = bandOf(y);
        if (b != band) return done[static_cast<std::size_t>(b)] ? n.At(x, y) : o.At(x, y);
        if (t == 32) return n.At(x, y);
        if (plan.Choices[i] == 0) return x < s ? n.At(w - s + x, y) : o.At(x - s, y);
        return x >= w - s ? n.At(x - (w - s), y) : o.At(x + s, y);
      }));
    }
    done[static_cast<std::size_t>(band)] = true;
  }
  return frames;
}
}  // namespace

TEST(Separate, PushesTheNewScreenInBandByBand) {
  const FourPartPlan plans[] = {
      {{0, 1, 2, 3}, {0, 0, 0, 0}},
      {{2, 0, 3, 1}, {1, 0, 1, 1}},
      {{3, 2, 1, 0}, {0, 1, 0, 1}},
  };
  // Band 3 taller than the rest (22 = 4 × 5 + 2); bands of 0 rows on a
  // 3-row screen; a portrait screen.
  for (auto [w, h] : {std::pair{70, 22}, {40, 3}, {33, 64}}) {
    for (const FourPartPlan& plan : plans) {
      SCOPED_TRACE(Size(w, h));
      TransitionRig rig(w, h);
      Separate(plan, rig.Old, rig.New, rig.Context());
      const std::vector<FrameBitmap> expected = SeparateFrames(plan, rig.Old, rig.New);
      ASSERT_EQ(rig.Frames().size(), 132u);
      for (std::size_t f = 0; f < expected.size(); ++f) ASSERT_EQ(rig.Frames()[f], expected[f]) << "frame " << f;
      EXPECT_EQ(rig.Log, Paced(132, 10));
      EXPECT_EQ(rig.Screen, rig.New);
    }
  }
}

TEST(Separate, LastBandTakesTheRowsLeftOver) {
  // H = 1082: bands of 270 rows and a last one of 272.
  TransitionRig rig(32, 1082);
  Separate(FourPartPlan{{3, 0, 1, 2}, {0, 0, 0, 0}}, rig.Old, rig.New, rig.Context());
  const FrameBitmap& endOfBand3 = rig.Frames()[32];
  EXPECT_EQ(endOfBand3.At(5, 810)[2], 2);  // first row of band 3 is new
  EXPECT_EQ(endOfBand3.At(5, 809)[2], 1);  // the row above it still old
  EXPECT_EQ(endOfBand3.At(5, 1081)[2], 2);
}

namespace {
// A plain run of the puzzle's draws from the same seed: the tile arrangement
// after every move, and the frames it makes.
struct PuzzleReference {
  int tw, th;
  // Per screen tile: the picture it shows (0 old, 1 new, 2 grey) and which of its tiles.
  std::array<std::pair<int, int>, 30> shown{};
  std::vector<FrameBitmap> frames;

  PuzzleReference(const FrameBitmap& o, const FrameBitmap& n, std::uint64_t seed) {
    const int w = o.Width, h = o.Height;
    tw = (w - 14) / 6;
    th = (h - 12) / 5;
    FrameBitmap grey = n;
    GrayscaleFilter(grey);
    FrameBitmap ground(1, 1);
    ground.Fill(MakeColorRef(49, 49, 49));
    const FrameBitmap* pictures[] = {&o, &n, &grey};
    auto frame = [&] {
      frames.push_back(Picture(w, h, [&](int x, int y) -> const std::uint8_t* {
        if (tw <= 0 || th <= 0) return ground.At(0, 0);
        const int c = (x - 2) / (tw + 2), r = (y - 2) / (th + 2);
        const int lx = (x - 2) % (tw + 2), ly = (y - 2) % (th + 2);
        if (x < 2 || y < 2 || c > 5 || r > 4 || lx >= tw || ly >= th) return ground.At(0, 0);
        const auto [picture, tile] = shown[static_cast<std::size_t>(r * 6 + c)];
        return pictures[picture]->At((tw + 2) * (tile % 6) + 2 + lx, (th + 2) * (tile / 6) + 2 + ly);
      }));
    };
    for (int t = 0; t < 30; ++t) shown[static_cast<std::size_t>(t)] = {0, t};
    frame();
    SeedRandom(seed);
    std::array<bool, 30> done{};
    auto draw = [&] {
      for (;;) {
        const int c = Random(6);
        const int r = Random(5);
        if (!done[static_cast<std::size_t>(r * 6 + c)]) return r * 6 + c;
      }
    };
    for (int picture = 0; picture < 2; ++picture) {
      done.fill(false);
      for (int from = 0; from < 30; ++from) {
        const int to = draw();
        shown[static_cast<std::size_t>(to)] = {picture, from};
        done[static_cast<std::size_t>(to)] = true;
        frame();
      }
    }
    done.fill(false);
    for (int i = 0; i < 30; ++i) {
      const int tile = draw();
      shown[static_cast<std::size_t>(tile)] = {Random(1000) % 5 == 0 ? 2 : 1, tile};
      done[static_cast<std::size_t>(tile)] = true;
      frame();
    }
  }
};
}  // namespace

TEST(Puzzle, ScramblesBothPicturesThenLaysOutTheNewOneTileByTile) {
  // Sizes with a remainder at the right and bottom, a portrait screen, and
  // one too small for any tile (only the ground).
  for (auto [w, h] : {std::pair{80, 47}, {41, 90}, {13, 11}}) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(Size(w, h) + " seed " + std::to_string(seed));
      TransitionRig rig(w, h);
      const PuzzleReference reference(rig.Old, rig.New, seed);
      SeedRandom(seed);
      Puzzle(rig.Old, rig.New, rig.Context());
      ASSERT_EQ(rig.Frames().size(), 91u);
      for (std::size_t f = 0; f < 91; ++f) ASSERT_EQ(rig.Frames()[f], reference.frames[f]) << "frame " << f;
      EventLog log{kPresented};
      const EventLog moves = Paced(90, 26);
      log.insert(log.end(), moves.begin(), moves.end());
      EXPECT_EQ(rig.Log, log);
      EXPECT_EQ(rig.Screen, rig.Frames().back());
    }
  }
}

TEST(Puzzle, FullHdEndsOnAGridWithGreyTilesNotOnTheNewScreen) {
  // 1920 x 1080: tiles of 317 x 213, 6 columns and 5 rows of ground left at
  // the right and bottom. Over many seeds about one tile in five is grey.
  EventLog log;
  RecordingClock clock(log);
  CountingSurface surface;
  FrameBitmap screen;
  FrameBitmap oldScreen(1920, 1080), newScreen(1920, 1080);
  oldScreen.Fill(MakeColorRef(0, 0, 200));
  newScreen.Fill(MakeColorRef(200, 40, 0));
  FrameBitmap grey = newScreen;
  GrayscaleFilter(grey);
  SeedRandom(5);
  Puzzle(oldScreen, newScreen, TransitionContext{screen, surface, clock, 0});
  EXPECT_EQ(surface.Count, 91);
  auto is = [&](int x, int y, const std::uint8_t* p) { return std::memcmp(screen.At(x, y), p, 3) == 0; };
  const std::uint8_t ground[3] = {49, 49, 49};
  EXPECT_TRUE(is(0, 0, ground));
  EXPECT_TRUE(is(1914, 500, ground));  // right of the last column of tiles
  EXPECT_TRUE(is(1913, 1075, ground)); // below the last row
  EXPECT_TRUE(is(319, 100, ground));   // the gap after the first column
  int greyTiles = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c) {
      const int x = 319 * c + 2, y = 215 * r + 2;
      EXPECT_TRUE(is(x + 316, y + 212, grey.At(0, 0)) || is(x + 316, y + 212, newScreen.At(0, 0)));
      greyTiles += is(x, y, grey.At(0, 0));
    }
  EXPECT_GT(greyTiles, 0);
  EXPECT_NE(screen, newScreen);
}
