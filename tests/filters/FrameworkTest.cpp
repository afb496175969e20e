// The catalogue entry point, the shuffle draw and the white border.
#include <gtest/gtest.h>

#include <set>

#include "Reference.h"
#include "effects/FilterKind.h"
#include "effects/TransitionKind.h"
#include "filters/AddNoise.h"
#include "filters/ApplyFilter.h"
#include "filters/DrawShuffleFilter.h"
#include "filters/FramedResult.h"
#include "filters/GaussianBlur.h"
#include "filters/GreyToneFilters.h"

namespace {

// kFilterNames is indexed by the integer value of a FilterKind, so these checks tie the enum order
// to the names table: position 0 is the no-filter entry, and SoftFocus, BleachBypass and Shuffle
// must each find their own name.
TEST(FilterKind, CatalogueNamesInOrder) {
  EXPECT_STREQ(kFilterNames[0], "なし");
  EXPECT_STREQ(kFilterNames[static_cast<int>(FilterKind::SoftFocus)], "ソフトフォーカス");
  EXPECT_STREQ(kFilterNames[static_cast<int>(FilterKind::BleachBypass)], "ブリーチバイパス");
  EXPECT_STREQ(kFilterNames[static_cast<int>(FilterKind::Shuffle)], "シャッフル");
}

// Positions 0 and 22 are the none and shuffle entries, 23 lies just past the last position, and -1
// and 1000 are far outside. FilterKindAt must turn each into a kind that ApplyFilter passes over,
// so every copy still equals the picture.
TEST(ApplyFilter, NoneShuffleAndOutOfRangeKindsLeaveThePicture) {
  const FrameBitmap picture = ref::PhotoLikePicture(20, 14, 1);
  for (int kind : {0, 22, 23, -1, 1000}) {
    FrameBitmap p = picture;
    ApplyFilter(FilterKindAt(kind), p, FilterContext{});
    EXPECT_EQ(p, picture) << kind;
  }
}

// The catalogue calls each filter with fixed arguments, so a direct call with those arguments must
// give the same bytes; SoftFocus, for example, runs with 8 and 0.2, and Sepia with its flag set.
TEST(ApplyFilter, DispatchUsesTheCataloguesFixedArguments) {
  const FrameBitmap picture = ref::PhotoLikePicture(60, 40, 2);
  FrameBitmap a = picture, b = picture;
  ApplyFilter(FilterKind::SoftFocus, a, FilterContext{});
  SoftFocus(b, 8, 0.2);
  EXPECT_EQ(a, b);
  a = b = picture;
  // Noise and Monotone take random draws, so both sides start from the same seed; with different
  // generator states the two results would differ even with equal arguments.
  SeedRandom(5);
  ApplyFilter(FilterKind::Noise, a, FilterContext{});
  SeedRandom(5);
  AddNoise(b, 8, 0.2);
  EXPECT_EQ(a, b);
  a = b = picture;
  ApplyFilter(FilterKind::Sepia, a, FilterContext{});
  SepiaFilter(b, true);
  EXPECT_EQ(a, b);
  a = b = picture;
  SeedRandom(6);
  ApplyFilter(FilterKind::Monotone, a, FilterContext{});
  SeedRandom(6);
  MonotoneFilter(b, true);
  EXPECT_EQ(a, b);
}

// With margin 27 the 1368 by 1026 picture grows by 27 on each side to 1422 by 1080, and its pixel
// (0, 0) lands at (27, 27).
TEST(FramedResult, MarginsAndTheIncreaseException) {
  FrameBitmap picture = ref::RandomPicture(1368, 1026, 3);
  const FrameBitmap original = picture;
  FilterContext context;
  context.FrameMargin = 27;
  FramedResult(picture, context);
  ASSERT_EQ(picture.Width, 1422);
  ASSERT_EQ(picture.Height, 1080);
  EXPECT_EQ(picture.At(27, 27)[0], original.At(0, 0)[0]);
  EXPECT_EQ(0, std::memcmp(picture.At(27, 27 + 500), original.Row(500), original.RowBytes()));
  // Each point lies just inside the border: (26, 500) is in the last left column, 1395 = 27 + 1368
  // is the first right column and 1053 = 27 + 1026 is the first bottom row. All of them must be
  // white.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{26, 500}, std::pair{1395, 500}, std::pair{700, 1053}})
    for (int c = 0; c < 3; ++c) EXPECT_EQ(picture.At(x, y)[c], 255) << x << "," << y;

  FrameBitmap pile = original;
  context.ActiveTransition = TransitionKind::Increase;
  context.SlideshowRunning = true;
  FramedResult(pile, context);
  EXPECT_EQ(pile, original);
  // Increase chosen but nothing running (the preview): the border is there.
  context.SlideshowRunning = false;
  FramedResult(pile, context);
  EXPECT_EQ(pile.Width, 1422);
}

// An empty picture is still framed: margin 3 gives a 6 by 6 white picture and margin 0 gives a 0
// by 0 one.
TEST(FramedResult, AnEmptyPictureBecomesTheBorderAlone) {
  for (int margin : {0, 3}) {
    FrameBitmap empty;
    FilterContext context;
    context.FrameMargin = margin;
    FramedResult(empty, context);
    EXPECT_EQ(empty, ref::Uniform(2 * margin, 2 * margin, 255, 255, 255)) << margin;
  }
}

// Starts with every entry false, so an empty list checks nothing.
FilterChecks Checked(std::initializer_list<int> indices) {
  FilterChecks checks{};
  for (int i : indices) checks[i] = true;
  return checks;
}

// The shuffle draw with the kinds as selector positions, as the cases list them.
int DrawPosition(FilterBag& bag, const FilterChecks& checks, int& active,
                 const std::function<void()>& processPendingMessages) {
  // DrawShuffleFilter takes the current kind and leaves the drawn one in it, so turning the stored
  // position into a kind and back again lets active carry over from one draw to the next.
  FilterKind kind = FilterKindAt(active);
  DrawShuffleFilter(bag, checks, kind, processPendingMessages);
  active = SelectorPosition(kind);
  return active;
}

std::vector<int> Positions(const FilterBag& bag) {
  std::vector<int> positions;
  for (const FilterKind kind : bag) positions.push_back(SelectorPosition(kind));
  return positions;
}

std::vector<int> Draws(const FilterChecks& checks, int count, FilterBag& bag, int& active) {
  std::vector<int> drawn;
  for (int i = 0; i < count; ++i) drawn.push_back(DrawPosition(bag, checks, active, nullptr));
  return drawn;
}

TEST(DrawShuffleFilter, OnlyNoneCheckedAlwaysGivesNone) {
  FilterBag bag;
  int active = 22;
  EXPECT_EQ(Draws(Checked({0}), 5, bag, active), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(active, 0);
  FilterBag empty;
  active = 22;
  EXPECT_EQ(Draws(Checked({}), 3, empty, active), (std::vector<int>{0, 0, 0}));
}

TEST(DrawShuffleFilter, NoneAndOneOtherAlternateStartingWithNone) {
  FilterBag bag;
  int active = 22;  // the selector still stands on "シャッフル" at the first draw
  // With none and 7 checked the draws alternate, and the run starts with none.
  EXPECT_EQ(Draws(Checked({0, 7}), 6, bag, active), (std::vector<int>{0, 7, 0, 7, 0, 7}));
  EXPECT_EQ(active, 7);
}

TEST(DrawShuffleFilter, EveryCheckedFilterOncePerRound) {
  SeedRandom(11);
  FilterBag bag;
  int active = 22;
  // Twelve draws from three checked filters make four rounds; each block of three must hold all
  // three filters once, in whatever order the seed gives.
  const std::vector<int> drawn = Draws(Checked({2, 13, 21}), 12, bag, active);
  for (int round = 0; round < 4; ++round) {
    const std::set<int> seen(drawn.begin() + round * 3, drawn.begin() + round * 3 + 3);
    EXPECT_EQ(seen, (std::set<int>{2, 13, 21})) << round;
  }
  // With none checked as well: none between every pair, still each once per round.
  FilterBag bag2;
  active = 22;
  const std::vector<int> mixed = Draws(Checked({0, 4, 5}), 8, bag2, active);
  for (int i = 0; i < 8; i += 2) EXPECT_EQ(mixed[i], 0);
  EXPECT_EQ((std::set<int>{mixed[1], mixed[3]}), (std::set<int>{4, 5}));
  EXPECT_EQ((std::set<int>{mixed[5], mixed[7]}), (std::set<int>{4, 5}));
}

TEST(DrawShuffleFilter, RefillTakesAscendingIndicesAndProcessesMessagesPerItem) {
  SeedRandom(3);
  FilterBag bag;
  int active = 22;
  int messages = 0;
  const FilterChecks checks = Checked({1, 9, 14});
  DrawPosition(bag, checks, active, [&] { ++messages; });
  // The refill calls the callback once for each catalogue entry, kFilterCount times, even though
  // only three entries are checked.
  EXPECT_EQ(messages, kFilterCount);
  // The drawn one came out of the bag 1, 9, 14 at position Random(3).
  SeedRandom(3);
  // Replaying seed 3 gives the position the draw used: if Random(3) is 1, the drawn filter is 9
  // and the bag keeps 1 and 14 in that order.
  const int position = Random(3);
  std::vector<int> full{1, 9, 14};
  EXPECT_EQ(active, full[position]);
  full.erase(full.begin() + position);
  EXPECT_EQ(Positions(bag), full);
  // No refill while the bag holds entries: no messages.
  DrawPosition(bag, checks, active, [&] { ++messages; });
  EXPECT_EQ(messages, kFilterCount);
  // The last entry is taken without a draw.
  SeedRandom(99);
  // The first value after seed 99 is recorded and compared again after the last take, which shows
  // that taking the sole remaining entry used no random draw.
  const int before = Random(1000);
  SeedRandom(99);
  DrawPosition(bag, checks, active, nullptr);
  EXPECT_TRUE(bag.empty());
  EXPECT_EQ(Random(1000), before);
}

}  // namespace
