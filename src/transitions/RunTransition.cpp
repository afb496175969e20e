/*
 * Sends a transition kind to its drawing routine. Most routines first get a variant number drawn
 * with Random; Flip and Separate get a plan from DrawFourPartPlan instead. These draws happen
 * here, once per run, so repeated runs of the same kind can differ.
 */
#include "transitions/RunTransition.h"

#include "effects/TransitionKind.h"
#include "platform/Random.h"
#include "transitions/BandTransitions.h"
#include "transitions/BlendTransitions.h"
#include "transitions/EdgeTransitions.h"
#include "transitions/FlipTransition.h"
#include "transitions/PageTransition.h"
#include "transitions/PeelTransition.h"
#include "transitions/PuzzleTransition.h"
#include "transitions/SeparateTransition.h"
#include "transitions/SquareTransition.h"
#include "transitions/ZoomTransition.h"

void RunTransition(TransitionKind kind, FrameBitmap& previous, const FrameBitmap& next,
                   const TransitionContext& context) {
  // An empty next picture returns at once and leaves Screen and previous untouched.
  if (next.Empty()) return;
  switch (kind) {
    case TransitionKind::FadeOutIn: FadeOutIn(previous, next, context); break;
    case TransitionKind::CrossFade: CrossFade(previous, next, context); break;
    case TransitionKind::Melt: Melt(previous, next, context); break;
    // Each variant draw takes one value from the random sequence before the routine starts. A
    // seeded run therefore repeats its variants only when the same kinds run in the same order.
    case TransitionKind::Wipe: Wipe(Random(4), previous, next, context); break;
    case TransitionKind::Slide: Slide(Random(8), previous, next, context); break;
    case TransitionKind::Push: Push(Random(4), previous, next, context); break;
    case TransitionKind::Fit: Fit(Random(2), previous, next, context); break;
    case TransitionKind::Blind: Blind(Random(2), previous, next, context); break;
    case TransitionKind::Square: Square(previous, next, context); break;
    case TransitionKind::Shutter: Shutter(previous, next, context); break;
    case TransitionKind::Squeeze: Squeeze(Random(4), previous, next, context); break;
    case TransitionKind::Flip: Flip(DrawFourPartPlan(), previous, next, context); break;
    case TransitionKind::Page: Page(Random(2), previous, next, context); break;
    case TransitionKind::Separate: Separate(DrawFourPartPlan(), previous, next, context); break;
    case TransitionKind::ZoomInOut: ZoomInOut(previous, next, context); break;
    case TransitionKind::Peel: Peel(Random(4), previous, next, context); break;
    case TransitionKind::Puzzle: Puzzle(previous, next, context); break;
    default: break;  // none, Increase (its own entry) and the shuffle
  }
}
