/*
 * Sends each filter kind to the routine that implements it, with the fixed settings that catalogue
 * entry uses. Only RandomColor, Comic, Pop and ToyCamera also receive the context, because they
 * read the slideshow state, the screen or the border width from it. Every other kind gets only the
 * bitmap and its constants.
 */
#include "filters/ApplyFilter.h"

#include "effects/FilterKind.h"
#include "filters/AddNoise.h"
#include "filters/CameraFilters.h"
#include "filters/FilmFilters.h"
#include "filters/GaussianBlur.h"
#include "filters/GreyToneFilters.h"
#include "filters/PainterlyFilters.h"
#include "filters/PartColorFilter.h"
#include "filters/RandomColorFilter.h"

void ApplyFilter(FilterKind kind, FrameBitmap& bitmap, const FilterContext& context) {
  switch (kind) {
    case FilterKind::Grayscale: GrayscaleFilter(bitmap); break;
    case FilterKind::Sepia: SepiaFilter(bitmap, true); break;
    case FilterKind::Monotone: MonotoneFilter(bitmap, true); break;
    case FilterKind::RandomColor: RandomColorFilter(bitmap, context); break;
    case FilterKind::Paint: PaintFilter(bitmap); break;
    case FilterKind::OilPaint: OilPaintFilter(bitmap, 3); break;
    case FilterKind::Illustration: IllustrationFilter(bitmap); break;
    case FilterKind::Comic: ComicFilter(bitmap, context); break;
    case FilterKind::Pop: PopFilter(bitmap, context); break;
    // The toy camera always uses a black vignette at strength 24 here, well inside the 0..100
    // range that ToyCameraFilter accepts; outside it the filter would do nothing.
    case FilterKind::ToyCamera: ToyCameraFilter(bitmap, context, RgbColor{0, 0, 0}, 24); break;
    case FilterKind::Television: TelevisionFilter(bitmap, true); break;
    case FilterKind::SoftFocus: SoftFocus(bitmap, 8, 0.2); break;
    // Noise takes the same radius 8 and amount 0.2 that SoftFocus gets on the line above.
    case FilterKind::Noise: AddNoise(bitmap, 8, 0.2); break;
    case FilterKind::CrossProcess: CrossProcessFilter(bitmap); break;
    case FilterKind::Nostalgic: NostalgicFilter(bitmap); break;
    case FilterKind::Psychedelic: PsychedelicFilter(bitmap); break;
    case FilterKind::PartColor: PartColorFilter(bitmap); break;
    case FilterKind::PaintedPoster: PaintedPosterFilter(bitmap); break;
    case FilterKind::Retro: RetroFilter(bitmap); break;
    case FilterKind::FakeHdr: FakeHdrFilter(bitmap); break;
    case FilterKind::BleachBypass: BleachBypassFilter(bitmap); break;
    // None, Shuffle and any kind out of range leave the picture as it is.
    default: break;
  }
}
