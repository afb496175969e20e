/*
 * Decides whether a slide shows two portrait photos together, lays the two out side by side, and
 * composes them into one bitmap. DecidePortraitPair gives how far the play position moves;
 * LayOutPortraitPair computes the rectangles in screen pixels; ComposePortraitPair places the
 * already fitted pictures at those rectangles, measured from the top-left of Bounds.
 */
#include "motion/PortraitPair.h"

#include <algorithm>

#include "bitmap/BlitBitmap.h"
#include "image/FitImage.h"

PairDecision DecidePortraitPair(const MotionOptions& options, int screenWidth, int screenHeight, int position,
                                int count, PictureSize currentUpright, PictureSize nextUpright) {
  const bool pair = options.PortraitPair && screenWidth > screenHeight && position >= 0 && position + 1 < count &&
                    currentUpright.Portrait() && nextUpright.Portrait();
  return pair ? PairDecision{true, 2} : PairDecision{false, 1};
}

PairLayout LayOutPortraitPair(int screenWidth, int screenHeight, PictureSize first, PictureSize second) {
  PairLayout layout;
  layout.Gap = screenWidth / 100;
  // Kept at least 1 so FitImage never gets a zero width; for a 1920 screen the gap is 19 and each
  // half (1920 - 19) / 2 = 950.
  const int half = std::max(1, (screenWidth - layout.Gap) / 2);
  const FitResult a = FitImage(first.Width, first.Height, half, screenHeight, 0);
  const FitResult b = FitImage(second.Width, second.Height, half, screenHeight, 0);
  // Centres the pair as a whole: two pictures fitted 600 wide with a gap of 19 start at (1920 -
  // 1219) / 2 = 350.
  const int left = (screenWidth - (a.Width + layout.Gap + b.Width)) / 2;
  layout.First = {left, (screenHeight - a.Height) / 2, a.Width, a.Height};
  layout.Second = {left + a.Width + layout.Gap, (screenHeight - b.Height) / 2, b.Width, b.Height};
  const int top = std::min(layout.First.Top, layout.Second.Top);
  const int bottom = std::max(layout.First.Top + a.Height, layout.Second.Top + b.Height);
  layout.Bounds = {left, top, layout.Second.Left + b.Width - left, bottom - top};
  return layout;
}

void ComposePortraitPair(const FrameBitmap& first, const FrameBitmap& second, const PairLayout& layout, ColorRef fill,
                         FrameBitmap& pair) {
  pair.SetSize(layout.Bounds.Width, layout.Bounds.Height);
  pair.Fill(fill);
  // The pair bitmap starts at Bounds' top-left, so each picture goes at its offset from Bounds,
  // not at its screen position.
  BlitBitmap(pair, first, layout.First.Left - layout.Bounds.Left, layout.First.Top - layout.Bounds.Top);
  BlitBitmap(pair, second, layout.Second.Left - layout.Bounds.Left, layout.Second.Top - layout.Bounds.Top);
}
