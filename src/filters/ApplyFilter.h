#pragma once
// The one entry point through which every caller applies a catalogue filter.
#include "bitmap/FrameBitmap.h"
#include "effects/FilterKind.h"
#include "filters/FilterContext.h"

// Applies filter kind to bitmap in place; the bitmap may change size. None,
// Shuffle and any kind outside the catalogue leave it unchanged. The lookup tables are built
// on first use if BuildFilterTables has not run yet.
void ApplyFilter(FilterKind kind, FrameBitmap& bitmap, const FilterContext& context);
