#pragma once
// Two upright photos side by side on one slide: whether the slide at a play
// list position is shown so, and where the two pictures go.
#include "bitmap/FrameBitmap.h"
#include "library/MotionOptions.h"

struct PictureSize {
  int Width = 0;
  int Height = 0;
  // Taller than wide (a square is not).
  bool Portrait() const { return Height > Width && Width > 0; }
};

struct PairDecision {
  bool Pair = false;
  int Step = 1;  // how far the play position moves on after this slide
};

// The picture at position of a play list of count pictures, with the sizes
// of it and of the next picture once turned upright (nextUpright is not
// looked at when position is the last). A pair needs the option on, a
// landscape screen, and both pictures portrait.
PairDecision DecidePortraitPair(const MotionOptions& options, int screenWidth, int screenHeight, int position,
                                int count, PictureSize currentUpright, PictureSize nextUpright);

struct PairRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const PairRect&) const = default;
};

// Where the two pictures go: each fitted into half the screen less the gap
// (a hundredth of the screen width, truncated), the two side by side with
// the gap between them, centred together across the screen and each
// centred from top to bottom. Bounds is the pair as one picture (the
// smallest rectangle holding both), which the pan and zoom moves as one.
struct PairLayout {
  PairRect First;
  PairRect Second;
  PairRect Bounds;
  int Gap = 0;
};

PairLayout LayOutPortraitPair(int screenWidth, int screenHeight, PictureSize first, PictureSize second);

// The pair as one picture of layout.Bounds' size: first and second (already
// fitted to layout.First and layout.Second) at their places, the rest
// (the gap, and above and below the shorter one) filled with fill.
void ComposePortraitPair(const FrameBitmap& first, const FrameBitmap& second, const PairLayout& layout, ColorRef fill,
                         FrameBitmap& pair);
