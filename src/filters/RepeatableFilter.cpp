#include "filters/RepeatableFilter.h"

#include "effects/FilterKind.h"

// Returns true for None and eleven listed kinds, and false for every other kind, Shuffle and
// out-of-range values included.
bool FilterIsRepeatable(FilterKind kind) {
  switch (kind) {
    case FilterKind::None:
    case FilterKind::Grayscale:
    case FilterKind::Sepia:
    case FilterKind::Paint:
    case FilterKind::OilPaint:
    case FilterKind::Illustration:
    case FilterKind::Comic:
    case FilterKind::Television:
    case FilterKind::SoftFocus:
    case FilterKind::PaintedPoster:
    case FilterKind::FakeHdr:
    case FilterKind::BleachBypass: return true;
    default: return false;
  }
}
