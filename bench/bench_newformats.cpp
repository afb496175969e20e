// Decoding a camera-sized photo in each newer format, and the whole slide
// (decode + fit to a 1920 x 1080 monitor) of a HEIC. The photos are made
// beforehand by the formats' own encoders (scripts/bench-newformats.sh) into
// BRINMORA_BENCH_DIR as photo.heic, photo.avif, photo.webp, photo.jxl and
// photo.tif; a missing one is skipped.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include "engine/FittedImage.h"
#include "image/DecodeImageFile.h"
#include "image/Resample.h"

namespace {

QString Photo(const char* name) { return qEnvironmentVariable("BRINMORA_BENCH_DIR") + u'/' + QLatin1String(name); }

void Decode(benchmark::State& state, const char* name) {
  const QString path = Photo(name);
  if (!QFile::exists(path)) {
    state.SkipWithError("photo missing: run scripts/bench-newformats.sh");
    return;
  }
  for (auto _ : state) {
    FrameBitmap bitmap = DecodeImageFile(path);
    benchmark::DoNotOptimize(bitmap.Pixels.data());
  }
}

void WholeHeicSlide(benchmark::State& state) {
  const QString path = Photo("photo.heic");
  if (!QFile::exists(path)) {
    state.SkipWithError("photo missing: run scripts/bench-newformats.sh");
    return;
  }
  for (auto _ : state) {
    FrameBitmap bitmap = DecodeImageFile(path);
    const double scale = std::min(1920.0 / bitmap.Width, 1080.0 / bitmap.Height);
    FrameBitmap fitted = ResampleArea(bitmap, static_cast<int>(bitmap.Width * scale), static_cast<int>(bitmap.Height * scale));
    benchmark::DoNotOptimize(fitted.Pixels.data());
  }
}

BENCHMARK_CAPTURE(Decode, Heic, "photo.heic")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Decode, Avif, "photo.avif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Decode, Webp, "photo.webp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Decode, Jxl, "photo.jxl")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Decode, Tiff, "photo.tif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholeHeicSlide)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
