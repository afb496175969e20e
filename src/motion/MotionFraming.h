#pragma once
// The slow pan and zoom of one slide: a start framing and an end framing
// (rectangles of the photo that fill the picture's place on screen) and the
// framing in between at any moment of the slide's time on screen.
#include <functional>
#include <span>

#include "library/MotionOptions.h"
#include "platform/Random.h"

// A rectangle in photo pixels; fractions allowed so the motion is smooth.
struct FramingRect {
  double X = 0, Y = 0, Width = 0, Height = 0;
  double Right() const { return X + Width; }
  double Bottom() const { return Y + Height; }
  bool operator==(const FramingRect&) const = default;
};

struct MotionPath {
  FramingRect Start;
  FramingRect End;
};

// How far the tight framing is zoomed in from the widest one: 1.08 gentle,
// 1.20 lively, 1 off.
double ZoomFactor(KenBurnsStrength strength);

// Draws 0..n-1: the program's Random by default, so a seeded run repeats.
using DrawFunction = std::function<int(int)>;

// The start and end framings of a photo of photoWidth x photoHeight pixels
// shown in an area of areaWidth x areaHeight screen pixels (the fitted size
// of the picture; the framings have the area's shape). faces are in photo
// pixels, upright.
//
// One framing is the widest the photo allows, centred; the other is zoomed
// in by the strength's factor and aimed at the faces (at the middle of all
// of them, widened until it holds them whole), or, without faces, at the
// centre nudged by a drawn step. Which one comes first is drawn, so the
// slides zoom in and out at random. Neither framing leaves the photo, and
// neither shows a photo pixel larger than a screen pixel unless the widest
// framing already does (a small photo then does not zoom at all). When the
// motion zooms out the faces are whole from the start to the end.
//
// Always draws three numbers, whatever the photo, so the random sequence
// after a slide does not depend on its faces. Draw in slide order (on the
// thread that owns the sequence) for a seeded show to repeat.
MotionPath PlanMotion(int photoWidth, int photoHeight, int areaWidth, int areaHeight,
                      std::span<const FramingRect> faces, KenBurnsStrength strength,
                      const DrawFunction& draw = Random);

// The framing at progress t (0 at the start of the slide's time on screen,
// 1 at its end; clamped), eased in and out with a half cosine so the motion
// starts and stops without a jolt.
FramingRect FramingAt(const MotionPath& path, double t);
