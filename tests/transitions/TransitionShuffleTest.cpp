/*
 * These tests cover how transition kinds are chosen for a slideshow. DrawShuffleTransition takes
 * kinds from TransitionState's bag and refills the bag with the checked kinds when it is empty, so
 * each checked kind is used once per round. StartTransitions, ChangeTransitionAtEffectPoint,
 * StopTransitions, PauseTransitions and ResumeTransitions move the same state through a show. They
 * share a hasPrevious flag, which is cleared whenever Increase is entered, drawn again or left, so
 * that a new pile starts from the background. The helpers turn kinds into selector positions, with
 * -1 for none, so that cases compare plain ints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/Random.h"
#include "support/FakeUserDialogs.h"
#include "transitions/TransitionShuffle.h"

namespace {
constexpr int kShuffle = static_cast<int>(TransitionKind::Shuffle);
constexpr int kIncrease = static_cast<int>(TransitionKind::Increase);

// Sets only the listed indices; Checked({}) is the same as TransitionChecks{}.
TransitionChecks Checked(std::initializer_list<int> kinds) {
  TransitionChecks checks{};
  for (int k : kinds) checks[static_cast<std::size_t>(k)] = true;
  return checks;
}

// The draws and the state with the kinds as selector positions, as the cases
// list them.
int Position(TransitionKind kind) { return SelectorPosition(kind); }
// -1 stands for no kind, as ConfiguredTransition is after StopTransitions.
int Position(const std::optional<TransitionKind>& kind) { return kind ? SelectorPosition(*kind) : -1; }
std::vector<int> Positions(const std::vector<TransitionKind>& bag) {
  std::vector<int> positions;
  for (const TransitionKind kind : bag) positions.push_back(SelectorPosition(kind));
  return positions;
}
int Draw(TransitionState& state, const TransitionChecks& checks, bool& hasPrevious, UserDialogs* dialogs = nullptr) {
  return Position(DrawShuffleTransition(state, checks, hasPrevious, dialogs));
}
// slideEffect is an int kind; the result is the position of the kind that StartTransitions made
// active.
int Start(TransitionState& state, int slideEffect, const TransitionChecks& checks, bool& hasPrevious) {
  return Position(StartTransitions(state, TransitionKindAt(slideEffect), checks, hasPrevious));
}
}  // namespace

TEST(DrawShuffleTransition, NothingCheckedDrawsNoTransition) {
  TransitionState state;
  state.ActiveTransition = TransitionKind::Fit;
  bool hasPrevious = true;
  for (int i = 0; i < 3; ++i) {
    // With nothing checked, each draw gives position 0, sets ActiveTransition to it, leaves the
    // bag empty and does not touch hasPrevious.
    EXPECT_EQ(Draw(state, TransitionChecks{}, hasPrevious), 0);
    EXPECT_EQ(Position(state.ActiveTransition), 0);
    EXPECT_TRUE(state.TransitionBag.empty());
  }
  EXPECT_TRUE(hasPrevious);
}

TEST(DrawShuffleTransition, OneCheckedKindIsUsedEveryTime) {
  TransitionState state;
  bool hasPrevious = false;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Draw(state, Checked({12}), hasPrevious), 12);
}

TEST(DrawShuffleTransition, EveryRoundUsesEachCheckedKindOnce) {
  // The seed makes the order repeatable, but the test compares only sets, so it holds for any
  // order the draws take.
  SeedRandom(99);
  const TransitionChecks checks = Checked({0, 2, 3, 8, 17, 18});
  TransitionState state;
  bool hasPrevious = false;
  for (int round = 0; round < 4; ++round) {
    std::set<int> drawn;
    // Six draws for six kinds: the set equals all of them only if no kind repeats, and the bag
    // must be empty when the round ends.
    for (int i = 0; i < 6; ++i) drawn.insert(Draw(state, checks, hasPrevious));
    EXPECT_EQ(drawn, (std::set<int>{0, 2, 3, 8, 17, 18})) << "round " << round;
    EXPECT_TRUE(state.TransitionBag.empty());
  }
}

TEST(DrawShuffleTransition, RefillsInAscendingOrderKeepingTheWindowsAlive) {
  FakeUserDialogs dialogs;
  TransitionState state;
  bool hasPrevious = false;
  SeedRandom(1);
  const int first = Draw(state, Checked({1, 4, 6}), hasPrevious, &dialogs);
  // After one refill, the dialogs have processed pending messages kTransitionCount times; the
  // second draw must leave that count unchanged.
  EXPECT_EQ(dialogs.pendingMessageRuns, kTransitionCount);
  std::vector<int> expected = {1, 4, 6};
  // The bag keeps the other two kinds in ascending order: if 4 is drawn first, {1, 6} remain.
  expected.erase(std::find(expected.begin(), expected.end(), first));
  EXPECT_EQ(Positions(state.TransitionBag), expected);
  Draw(state, Checked({1, 4, 6}), hasPrevious, &dialogs);
  EXPECT_EQ(dialogs.pendingMessageRuns, kTransitionCount);  // no refill while the bag holds kinds
}

TEST(DrawShuffleTransition, LeavingOrPickingIncreaseStartsFromTheBackground) {
  TransitionState state;
  bool hasPrevious = true;
  state.ActiveTransition = TransitionKind::CrossFade;
  // Going from CrossFade to kind 3 involves no Increase, so the flag stays as it was.
  Draw(state, Checked({3}), hasPrevious);
  EXPECT_TRUE(hasPrevious);  // neither side is Increase

  Draw(state, Checked({kIncrease}), hasPrevious);
  EXPECT_FALSE(hasPrevious);  // a new pile
  hasPrevious = true;          // the pile grew
  // The flag is cleared even when Increase follows Increase.
  Draw(state, Checked({kIncrease}), hasPrevious);
  EXPECT_FALSE(hasPrevious);  // drawn again: the old pile ends, a new one starts

  hasPrevious = true;
  Draw(state, Checked({4}), hasPrevious);
  EXPECT_FALSE(hasPrevious);  // left Increase
}

TEST(TransitionLifecycle, ConfiguredKindIsUsedAndShownAgainAfterStop) {
  TransitionState state;
  bool hasPrevious = false;
  // A configured kind that is not Shuffle is used whatever is checked, and an effect point then
  // returns false and changes nothing.
  EXPECT_EQ(Start(state, 6, Checked({1, 2}), hasPrevious), 6);
  hasPrevious = true;
  EXPECT_FALSE(ChangeTransitionAtEffectPoint(state, Checked({1, 2}), hasPrevious));
  EXPECT_EQ(Position(state.ActiveTransition), 6);
  EXPECT_TRUE(hasPrevious);
  // Stop leaves the configured kind showing as active, clears ConfiguredTransition and clears
  // hasPrevious.
  StopTransitions(state, hasPrevious);
  EXPECT_EQ(Position(state.ActiveTransition), 6);
  EXPECT_EQ(Position(state.ConfiguredTransition), -1);
  EXPECT_FALSE(hasPrevious);
}

TEST(TransitionLifecycle, ShuffleDrawsAtStartAndEffectPointsAndStopShowsShuffle) {
  SeedRandom(5);
  const TransitionChecks checks = Checked({1, 2, 3});
  TransitionState state;
  bool hasPrevious = false;
  const int first = Start(state, kShuffle, checks, hasPrevious);
  // The first draw is one of kinds 1 to 3, and the bag holds the other two.
  EXPECT_TRUE(first >= 1 && first <= 3);
  EXPECT_EQ(Position(state.ConfiguredTransition), kShuffle);
  EXPECT_EQ(state.TransitionBag.size(), 2u);
  hasPrevious = true;

  EXPECT_TRUE(ChangeTransitionAtEffectPoint(state, checks, hasPrevious));
  // The bag holds only kinds not yet drawn, so the effect point's draw must differ from the first.
  EXPECT_NE(Position(state.ActiveTransition), first);
  EXPECT_EQ(state.TransitionBag.size(), 1u);
  EXPECT_TRUE(hasPrevious);

  StopTransitions(state, hasPrevious);
  // Active is set back to Shuffle and the rest of the round is dropped.
  EXPECT_EQ(Position(state.ActiveTransition), kShuffle);  // the selector shows "シャッフル" again
  EXPECT_EQ(Position(state.ConfiguredTransition), -1);
  EXPECT_TRUE(state.TransitionBag.empty());
  EXPECT_FALSE(hasPrevious);

  // The next start draws a fresh round.
  Start(state, kShuffle, checks, hasPrevious);
  // Three checked kinds less the one just drawn leaves 2.
  EXPECT_EQ(state.TransitionBag.size(), 2u);
}

TEST(TransitionLifecycle, StartingWithIncreaseStartsANewPile) {
  TransitionState state;
  bool hasPrevious = true;
  // Starting with Increase clears the flag even with nothing checked; a shuffle that draws
  // Increase clears it too.
  Start(state, kIncrease, TransitionChecks{}, hasPrevious);
  EXPECT_FALSE(hasPrevious);

  hasPrevious = true;
  Start(state, kShuffle, Checked({kIncrease}), hasPrevious);
  EXPECT_EQ(Position(state.ActiveTransition), kIncrease);
  EXPECT_FALSE(hasPrevious);
}

TEST(TransitionLifecycle, PauseShowsNoTransitionAndResumeRestoresTheKind) {
  SeedRandom(3);
  TransitionState state;
  bool hasPrevious = false;
  Start(state, kShuffle, Checked({2, 7, 12}), hasPrevious);
  const int active = Position(state.ActiveTransition);
  const std::vector<int> bag = Positions(state.TransitionBag);
  hasPrevious = true;

  PauseTransitions(state);
  // Pausing shows position 0; resuming brings back the kind and the bag exactly as they were.
  EXPECT_EQ(Position(state.ActiveTransition), 0);
  ResumeTransitions(state, hasPrevious);
  EXPECT_EQ(Position(state.ActiveTransition), active);
  EXPECT_EQ(Positions(state.TransitionBag), bag);  // the round goes on
  EXPECT_TRUE(hasPrevious);

  // If the kind being resumed is Increase, hasPrevious is cleared.
  state.ActiveTransition = TransitionKind::Increase;
  PauseTransitions(state);
  ResumeTransitions(state, hasPrevious);
  EXPECT_EQ(Position(state.ActiveTransition), kIncrease);
  EXPECT_FALSE(hasPrevious);  // a new pile starts
}
