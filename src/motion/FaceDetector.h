#pragma once
// Faces found in a decoded photo with OpenCV's frontal-face cascade, for
// photos whose XMP names none. Meant for the worker thread that decodes the
// next photo ahead: each thread keeps its own classifier.
#include <QString>
#include <vector>

#include "bitmap/FrameBitmap.h"
#include "motion/MotionFraming.h"

// The cascade Debian's opencv-data installs.
QString DefaultFaceCascadePath();

// The photo is searched on a grey copy reduced to at most this long side.
inline constexpr int kFaceSearchLongSide = 480;

// The faces of photo (upright, 24-bit) as rectangles in its pixels. No
// faces when the cascade file is missing or unreadable, or the photo is
// empty; never throws.
std::vector<FramingRect> DetectFaces(const FrameBitmap& photo, const QString& cascadePath = DefaultFaceCascadePath());

// Face rectangles given as shares of the upright picture, in its pixels.
template <typename Shares>
std::vector<FramingRect> SharesInPixels(const Shares& shares, int width, int height) {
  std::vector<FramingRect> rects;
  for (const auto& s : shares) rects.push_back({s.X * width, s.Y * height, s.Width * width, s.Height * height});
  return rects;
}
