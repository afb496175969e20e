#pragma once
// A display that draws a moving slide itself (on the graphics card): it
// takes the slide's picture, place and surroundings once, and then only the
// framing of each frame, so no frame is drawn on the processor.
#include "bitmap/FrameBitmap.h"
#include "motion/MotionFrame.h"
#include "motion/MotionFraming.h"

class MotionPresenter {
 public:
  virtual ~MotionPresenter() = default;
  // Once per moving slide, before its frames: source (the picture the
  // framings are measured in), its place on the screen, and around it the
  // backdrop (a bitmap of the screen's size) when given, else the background
  // colour. False when this display cannot draw the slide (no graphics
  // card, a picture too large for it): the frames are then drawn on the
  // processor and presented as ordinary frames. Shows nothing yet.
  virtual bool BeginMotion(const FrameBitmap& source, const ScreenPlace& place, const FrameBitmap* backdrop,
                           ColorRef background) = 0;
  // Shows the slide begun last with framing, at once. An ordinary frame
  // presented afterwards replaces it on screen.
  virtual void PresentMotionFrame(const FramingRect& framing) = 0;
  // The slide no longer moves: what BeginMotion took may be let go.
  virtual void EndMotion() = 0;
};
