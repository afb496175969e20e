// The picture pipeline on camera-sized photos: JPEG decoding, area
// reduction and the whole preparation of one slide on a 1920 x 1080 monitor.
// The photos are made in the set-up with libjpeg; when BRINMORA_BENCH_DIR is
// set they are written there (so a script can time other tools on them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "image/ExifInfo.h"
#include "image/DecodeImageFile.h"
#include "engine/FittedImage.h"
#include "image/ReadOrientation.h"
#include "image/Resample.h"
#include "support/ImageFixtures.h"

namespace {

// A photo-like picture: smooth gradients with fine texture, quality 90, 4:2:0.
QByteArray EncodePhoto(int width, int height) {
  // Three bytes per pixel, sized in std::size_t. At 6000 x 4000 that is 72,000,000 bytes.
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * 3);
  unsigned seed = 1;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = samples.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Bits 16..20 of the seed give 0..31, so the noise is -16..15. The same noise is added to
      // all three channels of a pixel.
      const int noise = static_cast<int>((seed >> 16) & 31) - 16;
      row[x * 3 + 0] = static_cast<std::uint8_t>(std::clamp(x * 255 / width + noise, 0, 255));
      row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(y * 255 / height + noise, 0, 255));
      // Blue alternates between 60 and 180 in 40-pixel squares. For example, x = 45, y = 10 gives
      // (1 + 0) % 2 = 1, so 180 before noise.
      row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(((x / 40 + y / 40) % 2) * 120 + 60 + noise, 0, 255));
    }
  }
  return MakeJpeg(width, height, JCS_RGB, samples, 90, true);
}

// Both JPEGs are written, then decoded once, so the resampling benchmarks start from ready
// bitmaps. The folder is the non-empty BRINMORA_BENCH_DIR, or else the temporary directory, which
// QTemporaryDir removes when it is destroyed.
struct Photos {
  QTemporaryDir temp;
  QString folder;
  QString photo12, photo24;
  FrameBitmap decoded12, decoded24;

  Photos() {
    const char* dir = std::getenv("BRINMORA_BENCH_DIR");
    folder = dir && *dir ? QString::fromLocal8Bit(dir) : temp.path();
    QDir().mkpath(folder);
    photo12 = Write("photo12mp.jpg", EncodePhoto(4000, 3000));
    photo24 = Write("photo24mp.jpg", EncodePhoto(6000, 4000));
    decoded12 = DecodeImageFile(photo12);
    decoded24 = DecodeImageFile(photo24);
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = folder + "/" + name;
    // A failed write is only reported, and the path is returned either way.
    if (!WriteFile(path, bytes)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
  }
};

// The Photos object is built on first use, before that benchmark's timed loop, so encoding and
// writing are never timed. Later benchmarks reuse the same files and bitmaps.
Photos& ThePhotos() {
  static Photos photos;
  return photos;
}

void BM_DecodeJpeg12MP(benchmark::State& state) {
  const QString path = ThePhotos().photo12;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeImageFile(path));
}

void BM_DecodeJpeg24MP(benchmark::State& state) {
  const QString path = ThePhotos().photo24;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeImageFile(path));
}

void BM_ResampleArea_4000x3000_to_1439x1080(benchmark::State& state) {
  const FrameBitmap& source = ThePhotos().decoded12;
  for (auto _ : state) benchmark::DoNotOptimize(ResampleArea(source, 1439, 1080));
}

// 6000 x 4000 scaled by 1080 / 4000 = 0.27 gives 1620 x 1080.
void BM_ResampleArea_6000x4000_to_1620x1080(benchmark::State& state) {
  const FrameBitmap& source = ThePhotos().decoded24;
  for (auto _ : state) benchmark::DoNotOptimize(ResampleArea(source, 1620, 1080));
}

// Decode, orient, fit and compose, as ShowWithoutTransition does.
void BM_WholeSlide24MP_1920x1080(benchmark::State& state) {
  const QString path = ThePhotos().photo24;
  TExifInfo exif;
  exif.OnError = [](int) { return false; };
  const ScreenLayout layout{1920, 1080, 0, FilterKind::None};
  FrameBitmap screen;
  // Every iteration redoes the whole path: decode with the background as matte, read the
  // orientation, prepare, compose. Only the screen bitmap is reused from one iteration to the
  // next.
  for (auto _ : state) {
    DecodeOptions options;
    options.Matte = layout.Background;
    const FrameBitmap decoded = DecodeImageFile(path, options);
    const int orientation = ReadOrientation(exif, path);
    FilterContext context;
    FrameBitmap fitted = PrepareSlide(decoded, orientation, layout, context);
    ComposeScreen(screen, fitted, layout, context);
    benchmark::DoNotOptimize(screen.Pixels.data());
  }
}

// Each pipeline benchmark runs 7 repetitions of at least 0.5 s each and reports only the
// aggregates.
#define PIPELINE_BENCHMARK(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.5)
PIPELINE_BENCHMARK(BM_DecodeJpeg12MP);
PIPELINE_BENCHMARK(BM_DecodeJpeg24MP);
PIPELINE_BENCHMARK(BM_ResampleArea_4000x3000_to_1439x1080);
PIPELINE_BENCHMARK(BM_ResampleArea_6000x4000_to_1620x1080);
PIPELINE_BENCHMARK(BM_WholeSlide24MP_1920x1080);

}  // namespace

BENCHMARK_MAIN();
