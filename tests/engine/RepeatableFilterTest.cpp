/*
 * Checks every filter that FilterIsRepeatable accepts, over four picture sizes and contexts. For
 * each, it seeds the generator, computes the frame margin and applies the filter, then compares
 * the next draw with a draw taken right after reseeding to the same seed. Equal values mean
 * neither step consumed the sequence.
 */
#include <gtest/gtest.h>

#include "effects/FilterKind.h"
#include "engine/FrameMargin.h"
#include "filters/ApplyFilter.h"
#include "filters/FilterTables.h"
#include "filters/RepeatableFilter.h"
#include "platform/Random.h"

// A filter called repeatable runs ahead on a worker: neither it nor its frame
// margin may move the random sequence, whatever the picture and the context.
TEST(RepeatableFilter, NeitherTheFilterNorItsMarginDrawsFromTheSequence) {
  BuildFilterTables();
  // Holds the reseed clock at 77 for the whole loop and releases it in the destructor, so a failed
  // assertion that leaves the test early still restores it.
  struct ClockGuard {
    ClockGuard() { FixReseedClock(77); }
    ~ClockGuard() { FixReseedClock(std::nullopt); }
  } fixedClock;
  for (int kind = 0; kind < kFilterCount; ++kind) {
    if (!FilterIsRepeatable(FilterKindAt(kind))) continue;
    SCOPED_TRACE(kFilterNames[static_cast<std::size_t>(kind)]);
    for (int variant = 0; variant < 4; ++variant) {
      // The sizes run 97x61, 137x91, 177x121 and 217x151, and odd variants mark the slideshow as
      // running.
      FrameBitmap picture(97 + variant * 40, 61 + variant * 30);
      for (std::size_t i = 0; i < picture.Pixels.size(); ++i)
        picture.Pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
      FilterContext context;
      context.ScreenWidth = 400;
      context.ScreenHeight = 300;
      context.UprightWidth = picture.Width;
      context.UprightHeight = picture.Height;
      context.SlideshowRunning = variant % 2 == 1;
      context.ActiveTransition = variant == 3 ? TransitionKind::Increase : TransitionKind::FadeOutIn;
      // Seeding comes before FrameMargin because the margin is one of the two steps whose draws
      // are checked.
      SeedRandom(5 + variant);
      context.FrameMargin = FrameMargin(FilterKindAt(kind), context.ScreenHeight);
      ApplyFilter(FilterKindAt(kind), picture, context);
      const int next = Random(1 << 30);
      SeedRandom(5 + variant);
      EXPECT_EQ(next, Random(1 << 30)) << "variant " << variant;
    }
  }
}
