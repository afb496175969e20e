#include "motion/MotionFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Faces get this much room around them (a share of their own size), so the
// tight framing does not cut at the chin or the hair.
constexpr double kFaceMargin = 0.15;

// The widest framing of the area's shape that fits in the photo, centred.
FramingRect Widest(double pw, double ph, double aspect) {
  double w = pw, h = pw / aspect;
  if (h > ph) {
    h = ph;
    w = ph * aspect;
  }
  return {(pw - w) / 2, (ph - h) / 2, w, h};
}

// Moves r (whose size fits) into 0..pw x 0..ph.
FramingRect Inside(FramingRect r, double pw, double ph) {
  r.X = std::clamp(r.X, 0.0, std::max(0.0, pw - r.Width));
  r.Y = std::clamp(r.Y, 0.0, std::max(0.0, ph - r.Height));
  return r;
}

}  // namespace

double ZoomFactor(KenBurnsStrength strength) {
  switch (strength) {
    case KenBurnsStrength::Gentle: return 1.08;
    case KenBurnsStrength::Lively: return 1.20;
    case KenBurnsStrength::Off: break;
  }
  return 1.0;
}

MotionPath PlanMotion(int photoWidth, int photoHeight, int areaWidth, int areaHeight,
                      std::span<const FramingRect> faces, KenBurnsStrength strength, const DrawFunction& draw) {
  const bool zoomIn = draw(2) == 0;
  const int nudgeX = draw(3) - 1, nudgeY = draw(3) - 1;

  if (photoWidth <= 0 || photoHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const double pw = photoWidth, ph = photoHeight;
  const double aspect = static_cast<double>(areaWidth) / areaHeight;
  const FramingRect widest = Widest(pw, ph, aspect);

  // The tight framing: zoomed in by the factor, but never narrower than the
  // area (one photo pixel per screen pixel at most).
  double tightWidth = widest.Width / ZoomFactor(strength);
  tightWidth = std::min(widest.Width, std::max(tightWidth, static_cast<double>(areaWidth)));

  // What the motion aims at: the faces' bounding box with some room, or the
  // centre of the photo.
  double left = pw, top = ph, right = 0, bottom = 0;
  for (const FramingRect& f : faces) {
    const FramingRect r = {std::max(0.0, f.X), std::max(0.0, f.Y), 0, 0};
    const double fr = std::min(pw, f.Right()), fb = std::min(ph, f.Bottom());
    if (fr <= r.X || fb <= r.Y) continue;  // outside the photo or empty
    const double mx = (fr - r.X) * kFaceMargin, my = (fb - r.Y) * kFaceMargin;
    left = std::min(left, std::max(0.0, r.X - mx));
    top = std::min(top, std::max(0.0, r.Y - my));
    right = std::max(right, std::min(pw, fr + mx));
    bottom = std::max(bottom, std::min(ph, fb + my));
  }
  const bool hasFaces = right > left && bottom > top;

  double cx = pw / 2, cy = ph / 2;
  if (hasFaces) {
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
    // Widened until the faces fit (as far as the photo allows).
    tightWidth = std::min(widest.Width, std::max({tightWidth, right - left, (bottom - top) * aspect}));
  }
  const FramingRect tightSize = {0, 0, tightWidth, tightWidth / aspect};
  if (!hasFaces) {
    // Without faces the zoom still travels a little: a third of the room
    // left and right (or up and down) of the centred tight framing.
    cx += nudgeX * (widest.Width - tightSize.Width) / 6;
    cy += nudgeY * (widest.Height - tightSize.Height) / 6;
  }
  const FramingRect tight =
      Inside({cx - tightSize.Width / 2, cy - tightSize.Height / 2, tightSize.Width, tightSize.Height}, pw, ph);

  return zoomIn ? MotionPath{widest, tight} : MotionPath{tight, widest};
}

FramingRect FramingAt(const MotionPath& path, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const double e = 0.5 - 0.5 * std::cos(std::numbers::pi * t);
  const FramingRect& a = path.Start;
  const FramingRect& b = path.End;
  return {a.X + (b.X - a.X) * e, a.Y + (b.Y - a.Y) * e, a.Width + (b.Width - a.Width) * e,
          a.Height + (b.Height - a.Height) * e};
}
