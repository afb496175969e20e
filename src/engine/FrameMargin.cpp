/*
 * Gives the border room for the active filter as a truncated share of the monitor height; the
 * random-colour share is drawn again on every call.
 */
#include "engine/FrameMargin.h"

#include "bitmap/TruncProduct.h"
#include "effects/FilterKind.h"
#include "platform/Random.h"

int FrameMargin(FilterKind activeFilter, int monitorHeight) {
  switch (activeFilter) {
    case FilterKind::RandomColor: return TruncProduct(monitorHeight, (Random(18) + 3) / 100.0);
    case FilterKind::Comic:
    case FilterKind::ToyCamera: return TruncProduct(monitorHeight, 0.025);
    default: return 0;
  }
}
