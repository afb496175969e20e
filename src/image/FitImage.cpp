/*
 * Fits the upright picture into the monitor less the margin on each side. The longer side is
 * fitted first; if the other side then overflows its room, that side is fitted instead and the
 * first is recomputed.
 */
#include "image/FitImage.h"

#include "bitmap/TruncProduct.h"

FitResult FitImage(int uprightWidth, int uprightHeight, int monitorWidth, int monitorHeight, int margin) {
  const int W = uprightWidth, H = uprightHeight, MW = monitorWidth, MH = monitorHeight, m = margin;
  FitResult r;
  // A zero or negative size returns the all-zero result.
  if (W < 1 || H < 1) return r;
  if (H > W) {
    r.Height = MH - 2 * m;
    r.Scale = static_cast<double>(r.Height) / H;
    r.Width = TruncProduct(W, r.Scale);
    if (MW < r.Width + 2 * m) {
      r.Width = MW - 2 * m;
      r.Scale = static_cast<double>(r.Width) / W;
      r.Height = TruncProduct(H, r.Scale);
    }
  } else {
    r.Width = MW - 2 * m;
    r.Scale = static_cast<double>(r.Width) / W;
    r.Height = TruncProduct(H, r.Scale);
    // Example: 4000 x 3000 on 1920 x 1080 with margin 10 gives width 1900, scale 0.475 and height
    // about 1425; 1080 < 1445, so height becomes 1060, scale 0.3533 and width TruncProduct(4000,
    // 0.3533).
    if (MH < r.Height + 2 * m) {
      r.Height = MH - 2 * m;
      r.Scale = static_cast<double>(r.Height) / H;
      r.Width = TruncProduct(W, r.Scale);
    }
  }
  return r;
}
