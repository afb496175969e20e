// Speed of the living-photo building blocks at 1920 x 1080 and 3840 x 2160
// device pixels.
//
// BM_MotionFrame/<w>/<h>[/backdrop]: one frame of a moving landscape photo
// in its fitted place (4:3 photo, reduced for lively motion as the slide
// would reduce it), the framing stepping along a lively path; wall time
// per frame with the row threads of the machine, and the processor time of
// all threads (cpu_ms). BM_MotionFramePortrait: a portrait in the middle
// of the screen, the rest backdrop. BM_BlurredBackdrop: making the backdrop
// of a 4000 x 3000 photo once (per slide, off the frame loop).
// BM_PlanMotion: the framing math for one slide.
#include <benchmark/benchmark.h>

#include <ctime>

#include "bitmap/ParallelRows.h"
#include "image/FitImage.h"
#include "motion/BlurredBackdrop.h"
#include "motion/MotionFrame.h"
#include "motion/MotionFraming.h"

namespace {

FrameBitmap Noise(int w, int h, std::uint32_t seed) {
  FrameBitmap b(w, h);
  for (auto& byte : b.Pixels) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return b;
}

double ProcessMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void RunFrames(benchmark::State& state, int photoW, int photoH, bool withBackdrop) {
  const int sw = static_cast<int>(state.range(0)), sh = static_cast<int>(state.range(1));
  const FitResult fit = FitImage(photoW, photoH, sw, sh, 0);
  const ReducedSize reduced = MotionSourceSize(photoW, photoH, fit.Width, fit.Height, KenBurnsStrength::Lively);
  const FrameBitmap source = Noise(reduced.Width, reduced.Height, 7);
  FrameBitmap backdrop;
  if (withBackdrop) MakeBlurredBackdrop(source, sw, sh, backdrop);
  const MotionPath path = PlanMotion(source.Width, source.Height, fit.Width, fit.Height, {},
                                     KenBurnsStrength::Lively, [](int n) { return n - 1; });
  const ScreenPlace place = {(sw - fit.Width) / 2, (sh - fit.Height) / 2, fit.Width, fit.Height};
  FrameBitmap frame(sw, sh);
  MotionFrameRenderer renderer;
  int i = 0;
  const double cpuStart = ProcessMs();
  for (auto _ : state) {
    renderer.Draw(source, FramingAt(path, (i++ % 300) / 299.0), place, withBackdrop ? &backdrop : nullptr, 0,
                  frame);
    benchmark::DoNotOptimize(frame.Pixels.data());
  }
  state.counters["cpu_ms"] = benchmark::Counter((ProcessMs() - cpuStart) / state.iterations());
}

void BM_MotionFrame(benchmark::State& state) { RunFrames(state, 4000, 3000, state.range(2) != 0); }
void BM_MotionFramePortrait(benchmark::State& state) { RunFrames(state, 3000, 4000, true); }

// The same frame on one core: the cost a frame takes of one processor.
void BM_MotionFrameOneCore(benchmark::State& state) {
  SetRowThreads(1);
  RunFrames(state, 4000, 3000, state.range(2) != 0);
  SetRowThreads(0);
}

void BM_BlurredBackdrop(benchmark::State& state) {
  const FrameBitmap photo = Noise(4000, 3000, 9);
  FrameBitmap backdrop;
  for (auto _ : state) {
    MakeBlurredBackdrop(photo, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), backdrop);
    benchmark::DoNotOptimize(backdrop.Pixels.data());
  }
}

void BM_PlanMotion(benchmark::State& state) {
  const FramingRect face = {2500, 600, 400, 450};
  int n = 0;
  for (auto _ : state) {
    const MotionPath p = PlanMotion(4000, 3000, 1440, 1080, {&face, 1}, KenBurnsStrength::Gentle,
                                    [&n](int k) { return n++ % k; });
    benchmark::DoNotOptimize(FramingAt(p, 0.3));
  }
}

}  // namespace

BENCHMARK(BM_MotionFrame)->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MotionFrameOneCore)->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MotionFramePortrait)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BlurredBackdrop)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanMotion);
BENCHMARK_MAIN();
