#pragma once
// Drawing one frame of a moving picture: the part of the picture inside a
// framing, scaled into its place on the screen, on the backdrop or the
// background colour. Called once per displayed frame, so it allocates
// nothing once its tables have grown to the size in use.
#include <vector>

#include "bitmap/FrameBitmap.h"
#include "library/MotionOptions.h"
#include "motion/MotionFraming.h"

struct ScreenPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The size to reduce a photo of photoWidth x photoHeight to (once per slide,
// by area averaging) before its frames are drawn into a place of
// placeWidth x placeHeight: large enough for the tightest framing of the
// strength to keep one photo pixel per screen pixel, no larger, so the
// bilinear sampling of the frames never skips pixels. A photo already
// smaller keeps its size.
struct ReducedSize {
  int Width = 0, Height = 0;
};
ReducedSize MotionSourceSize(int photoWidth, int photoHeight, int placeWidth, int placeHeight,
                             KenBurnsStrength strength);

class MotionFrameRenderer {
 public:
  // Draws into frame (already sized to the screen): inside place (clipped to
  // the frame) the framing of source, sampled bilinearly with 8-bit
  // weights; around it the backdrop (a bitmap of the frame's size) when
  // given, else the background colour. A framing that equals the source
  // drawn at the source's own size copies it exactly.
  void Draw(const FrameBitmap& source, const FramingRect& framing, const ScreenPlace& place,
            const FrameBitmap* backdrop, ColorRef background, FrameBitmap& frame);

 private:
  // Per column of the place: the byte offset of the left source pixel and
  // the weight (0..256) of the right one.
  std::vector<int> columnOffset_;
  std::vector<std::uint16_t> columnWeight_;
  // The same weights laid out for the vector sampling: per column
  // [256-w, 256-w, 256-w, 0, w, w, w, 0].
  std::vector<std::uint16_t> columnWeightVector_;
  // A row of the background colour, copied around a picture without backdrop.
  std::vector<std::uint8_t> colourRow_;
  ColorRef colourRowColour_ = 0;
};
