/*
 * Keeps track of the transition kind in force through a slideshow's start, effect points, pause,
 * resume and stop. All of these act on one TransitionState and on the show's hasPreviousScreen
 * flag. Start records the configured kind, and only a configured Shuffle draws from the bag, both
 * at start and at each effect point. Pause parks the active kind and resume restores it; stop
 * brings back the configured kind.
 */
#include "transitions/TransitionShuffle.h"

#include "platform/Random.h"

TransitionKind DrawShuffleTransition(TransitionState& state, const TransitionChecks& slideCheck,
                                     bool& hasPreviousScreen, UserDialogs* dialogs) {
  // Clearing before the draw ends a running Increase pile even when the draw picks Increase again,
  // which then starts a fresh pile.
  if (state.ActiveTransition == TransitionKind::Increase) hasPreviousScreen = false;

  std::vector<TransitionKind>& bag = state.TransitionBag;
  if (bag.empty()) {
    for (int position = 0; position < kTransitionCount; ++position) {
      if (slideCheck[static_cast<std::size_t>(position)]) bag.push_back(TransitionKindAt(position));
      // Pending messages are processed once per position, whether or not that kind is checked.
      if (dialogs) dialogs->ProcessPendingMessages();
    }
  }

  TransitionKind drawn = TransitionKind::None;
  if (!bag.empty()) {
    // A bag of one skips Random, so no value of the random sequence is used.
    const int at = bag.size() == 1 ? 0 : Random(static_cast<int>(bag.size()));
    drawn = bag[static_cast<std::size_t>(at)];
    bag.erase(bag.begin() + at);
  }
  state.ActiveTransition = drawn;
  if (drawn == TransitionKind::Increase) hasPreviousScreen = false;
  return drawn;
}

TransitionKind StartTransitions(TransitionState& state, TransitionKind slideEffect, const TransitionChecks& slideCheck,
                                bool& hasPreviousScreen, UserDialogs* dialogs) {
  state.ConfiguredTransition = slideEffect;
  if (slideEffect == TransitionKind::Shuffle)
    DrawShuffleTransition(state, slideCheck, hasPreviousScreen, dialogs);
  else
    state.ActiveTransition = slideEffect;
  // This covers the non-shuffle path; after a shuffle draw the flag was already cleared when
  // Increase was drawn.
  if (state.ActiveTransition == TransitionKind::Increase) hasPreviousScreen = false;
  return state.ActiveTransition;
}

bool ChangeTransitionAtEffectPoint(TransitionState& state, const TransitionChecks& slideCheck,
                                   bool& hasPreviousScreen, UserDialogs* dialogs) {
  if (state.ConfiguredTransition != TransitionKind::Shuffle) return false;
  DrawShuffleTransition(state, slideCheck, hasPreviousScreen, dialogs);
  return true;
}

void PauseTransitions(TransitionState& state) {
  state.PausedTransition = state.ActiveTransition;
  state.ActiveTransition = TransitionKind::None;
}

void ResumeTransitions(TransitionState& state, bool& hasPreviousScreen) {
  state.ActiveTransition = state.PausedTransition;
  if (state.ActiveTransition == TransitionKind::Increase) hasPreviousScreen = false;
}

void StopTransitions(TransitionState& state, bool& hasPreviousScreen) {
  // A stop without a start (the state already idle) keeps the active kind.
  if (state.ConfiguredTransition) state.ActiveTransition = *state.ConfiguredTransition;
  state.ConfiguredTransition.reset();
  state.TransitionBag.clear();
  hasPreviousScreen = false;
}
