// The display's share of a slide: presenting a 1920 x 1080 or a 3840 x 2160
// frame in the real window (run under Xvfb for the X11 path), laying out all
// ten labels, the show-time work of a 24-megapixel photo (composing the
// screen from the picture fitted ahead, and presenting it), and each
// transition as the user sees it: real sleeps, every frame presented in the
// window, on a screen of the monitor's size in device pixels.
//   Full HD: xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_display
//   4K at 200 %: xvfb-run -a -s "-screen 0 3840x2160x24" env QT_SCALE_FACTOR=2 build/bin/bench_display
// Moving photos (the CPU path): BM_MotionFrame draws one pan-and-zoom frame
// of a 4:3 photo reduced as a slide reduces it and presents it in the real
// window; cpu_ms is the processor time of all the program's threads per
// frame (the X server's is not counted). BM_MotionTimer drives the same
// frames from a precise 16 ms Qt timer for a whole minute, as a slide moves
// on screen, and reports the time between presented frames (median, p99,
// max, frames a second). Run the 4K cases on a 4K screen:
//   xvfb-run -a -s "-screen 0 3840x2160x24" build/bin/bench_display --benchmark_filter=Motion
// The same figures for the real program, slide changes, transitions and
// decoding ahead included: scripts/frame-timing.sh.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "display/LabelLayout.h"
#include "effects/TransitionKind.h"
#include "engine/FittedImage.h"
#include "image/FitImage.h"
#include "motion/BlurredBackdrop.h"
#include "motion/MotionFrame.h"
#include "motion/MotionFraming.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "transitions/RunTransition.h"
#include "ui/TfrmDisplay.h"

namespace {

QApplication* app = nullptr;

void BM_PresentFrame(benchmark::State& state) {
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  FrameBitmap frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const QSize m = display.MonitorPixels();
  state.SetLabel("screen " + std::to_string(m.width()) + "x" + std::to_string(m.height()));
  std::uint8_t shade = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frame.Fill(MakeColorRef(shade, 255 - shade, 128));  // every frame differs
    state.ResumeTiming();
    display.PresentFrame(frame);
    ++shade;
  }
  display.CloseDisplay();
}
BENCHMARK(BM_PresentFrame)
    ->ArgNames({"w", "h"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A 24-megapixel photo (6000 x 4000) at show time: it was decoded and fitted
// to the screen's device size ahead, on the worker; what is left is composing
// the screen (background, the picture centred) and presenting it.
void BM_ShowTime24MP(benchmark::State& state) {
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  const QSize m = display.MonitorPixels();
  const ScreenLayout layout{m.width(), m.height(), MakeColorRef(0, 0, 64), FilterKind::None};
  FrameBitmap photo(6000, 4000);
  std::uint32_t seed = 7;
  for (auto& byte : photo.Pixels) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  FilterContext context;
  context.SlideshowRunning = true;
  const FrameBitmap fittedAhead = PrepareSlide(photo, 0, layout, context);
  FrameBitmap fitted, screen;
  for (auto _ : state) {
    state.PauseTiming();
    fitted.Assign(fittedAhead);  // the show takes the prefetched picture over
    state.ResumeTiming();
    ComposeScreen(screen, fitted, layout, context);
    display.PresentFrame(screen);
  }
  state.SetLabel("screen " + std::to_string(m.width()) + "x" + std::to_string(m.height()) + ", picture " +
                 std::to_string(fittedAhead.Width) + "x" + std::to_string(fittedAhead.Height));
  display.CloseDisplay();
}
BENCHMARK(BM_ShowTime24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LayOutLabelsAllOn(benchmark::State& state) {
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  LabelLayoutInput in;
  in.MW = 1920;
  in.MH = 1080;
  in.DisplayShowing = true;
  in.Settings.fill(true);
  in.MusicOn = true;
  in.BgmPlayListEmpty = false;
  in.PlayerHoldsFile = true;
  in.SlideName = QStringLiteral("デモ");
  in.GName = QStringLiteral("★02/03. 海");
  in.Num = QStringLiteral("03/12 Folder Shuffle Image Shuffle");
  in.Date = QStringLiteral("2024/05/06 07:08:09");
  in.BGMName = QStringLiteral("♪03/10. Artist / Title / Album");
  in.StateLayout = QStringLiteral("--:--/--:-- Playing Shuffle Volume 000");
  in.State = QStringLiteral("01:23/04:56 Playing Shuffle Volume 050");
  in.Clock = QStringLiteral("12:34:56");
  in.Guide = QStringLiteral("スライドショー開始/一時停止： Space");
  in.ExifLines = {"メーカー名： Brinmora", "機種名： Demo", "撮影日時： 2024:05:06 07:08:09",
                  "露出時間： 1/125", "F値： 5.6", "ISO感度： 200"};
  in.ArtWidth = 150;
  in.ArtHeight = 150;
  int second = 0;
  for (auto _ : state) {
    in.Clock = QStringLiteral("12:34:%1").arg(second++ % 60, 2, 10, QLatin1Char('0'));
    const auto layout = ComputeLabelLayout(in, display);
    display.ApplyLabelLayout(*layout);
    QApplication::processEvents();  // the boxes repaint
  }
  display.CloseDisplay();
}
BENCHMARK(BM_LayOutLabelsAllOn)->Unit(benchmark::kMicrosecond);

// The real clock, keeping the sum of the sleeps asked for.
class SummingRealClock final : public Clock {
 public:
  void Sleep(int ms) override {
    SystemClock().Sleep(ms);
    SleptMs += ms;
  }
  std::int64_t MonotonicMs() override { return SystemClock().MonotonicMs(); }
  QDateTime Now() override { return SystemClock().Now(); }
  long SleptMs = 0;
};

// A plain screen: the loops do not depend on the pixels' values.
FrameBitmap Plain(const QSize& size, ColorRef colour) {
  FrameBitmap b(size.width(), size.height());
  b.Fill(colour);
  return b;
}

// Wall time of one whole transition; the directions follow the seeded draws.
void BM_TransitionAsSeen(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  const QSize m = display.MonitorPixels();
  const FrameBitmap oldScreen = Plain(m, MakeColorRef(200, 120, 40));
  const FrameBitmap newScreen = Plain(m, MakeColorRef(30, 90, 220));
  FrameBitmap previous, screen;
  SummingRealClock clock;
  const TransitionContext context{screen, display, clock};
  SeedRandom(1);
  for (auto _ : state) {
    state.PauseTiming();
    previous.Assign(oldScreen);
    screen.Assign(newScreen);  // the show path composes the new screen first
    display.PresentFrame(oldScreen);
    clock.SleptMs = 0;
    state.ResumeTiming();
    RunTransition(TransitionKindAt(kind), previous, newScreen, context);
  }
  state.SetLabel(std::string(kTransitionNames[static_cast<std::size_t>(kind)]) + " " +
                 std::to_string(m.width()) + "x" + std::to_string(m.height()));
  state.counters["sleeps_ms"] = static_cast<double>(clock.SleptMs);
  display.CloseDisplay();
}
BENCHMARK(BM_TransitionAsSeen)
    ->ArgName("kind")
    ->Arg(static_cast<int>(TransitionKind::FadeOutIn))
    ->Arg(static_cast<int>(TransitionKind::CrossFade))
    ->Arg(static_cast<int>(TransitionKind::Melt))
    ->Arg(static_cast<int>(TransitionKind::Wipe))
    ->Arg(static_cast<int>(TransitionKind::Slide))
    ->Arg(static_cast<int>(TransitionKind::Push))
    ->Arg(static_cast<int>(TransitionKind::Fit))
    ->Arg(static_cast<int>(TransitionKind::Blind))
    ->Arg(static_cast<int>(TransitionKind::Square))
    ->Arg(static_cast<int>(TransitionKind::Shutter))
    ->Arg(static_cast<int>(TransitionKind::Squeeze))
    ->Arg(static_cast<int>(TransitionKind::Separate))
    ->Arg(static_cast<int>(TransitionKind::ZoomInOut))
    ->Arg(static_cast<int>(TransitionKind::Puzzle))
    ->Arg(static_cast<int>(TransitionKind::Flip))
    ->Arg(static_cast<int>(TransitionKind::Page))
    ->Arg(static_cast<int>(TransitionKind::Peel))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->UseRealTime();

// ---- moving photos ----------------------------------------------------------

// A slide moving on a screen of w x h: a 4000 x 3000 photo of noise reduced
// for lively motion, its path, and its backdrop when wanted.
struct MovingSlide {
  MovingSlide(int w, int h, bool withBackdrop) : frame(w, h) {
    const FitResult fit = FitImage(4000, 3000, w, h, 0);
    const ReducedSize reduced = MotionSourceSize(4000, 3000, fit.Width, fit.Height, KenBurnsStrength::Lively);
    source = FrameBitmap(reduced.Width, reduced.Height);
    std::uint32_t seed = 11;
    for (auto& byte : source.Pixels) {
      seed = seed * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(seed >> 24);
    }
    if (withBackdrop) MakeBlurredBackdrop(source, w, h, backdrop);
    path = PlanMotion(source.Width, source.Height, fit.Width, fit.Height, {}, KenBurnsStrength::Lively,
                      [](int n) { return n - 1; });
    place = {(w - fit.Width) / 2, (h - fit.Height) / 2, fit.Width, fit.Height};
  }
  void Draw(double t) {
    renderer.Draw(source, FramingAt(path, t), place, backdrop.Empty() ? nullptr : &backdrop, 0, frame);
  }
  FrameBitmap source, backdrop, frame;
  MotionPath path;
  ScreenPlace place;
  MotionFrameRenderer renderer;
};

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::string ScreenLabel(const TfrmDisplay& display) {
  const QSize m = display.MonitorPixels();
  return "screen " + std::to_string(m.width()) + "x" + std::to_string(m.height());
}

// One motion frame drawn and presented: the cost the frame timer pays.
void BM_MotionFrame(benchmark::State& state) {
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  MovingSlide slide(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  int i = 0;
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    slide.Draw((i++ % 300) / 299.0);
    display.PresentFrame(slide.frame);
  }
  state.counters["cpu_ms"] = benchmark::Counter((ProcessCpuMs() - cpuStart) / state.iterations());
  state.SetLabel(ScreenLabel(display));
  display.CloseDisplay();
}
BENCHMARK(BM_MotionFrame)
    ->ArgNames({"w", "h", "backdrop"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A minute of motion paced by a precise 16 ms Qt timer, as the slideshow
// paces a moving slide: the distribution of the times between presented
// frames, in milliseconds.
void BM_MotionTimer(benchmark::State& state) {
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  MovingSlide slide(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  const int seconds = static_cast<int>(state.range(2));
  std::vector<double> presented;
  presented.reserve(static_cast<std::size_t>(seconds) * 70);
  double cpuMs = 0;
  for (auto _ : state) {
    presented.clear();
    QEventLoop loop;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(16);
    QElapsedTimer clock;
    const qint64 runNs = static_cast<qint64>(seconds) * 1000000000;
    QObject::connect(&frames, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      if (now >= runNs) {
        loop.quit();
        return;
      }
      slide.Draw(static_cast<double>(now) / static_cast<double>(runNs));
      display.PresentFrame(slide.frame);
      presented.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    });
    const double cpuStart = ProcessCpuMs();
    clock.start();
    frames.start();
    loop.exec();
    frames.stop();
    cpuMs = ProcessCpuMs() - cpuStart;
  }
  std::vector<double> gaps;
  for (std::size_t i = 1; i < presented.size(); ++i) gaps.push_back(presented[i] - presented[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  auto at = [&gaps](double p) {
    return gaps.empty() ? 0.0 : gaps[std::min(gaps.size() - 1, static_cast<std::size_t>(p * gaps.size()))];
  };
  state.counters["frames"] = static_cast<double>(presented.size());
  state.counters["fps"] = presented.empty() ? 0.0 : presented.size() / (presented.back() / 1000.0);
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = gaps.empty() ? 0.0 : gaps.back();
  state.counters["cpu_ms"] = presented.empty() ? 0.0 : cpuMs / presented.size();
  state.SetLabel(ScreenLabel(display));
  display.CloseDisplay();
}
BENCHMARK(BM_MotionTimer)
    ->ArgNames({"w", "h", "s"})
    ->Args({1920, 1080, 60})
    ->Args({3840, 2160, 60})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  app = new QApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// One frame of a moving photo as the user-interface thread pays for it, on
// the path the display chose (BRINMORA_GL=1 for OpenGL, also on Mesa's
// software renderer; unset or 0 for the processor): with OpenGL only the
// framing goes to the card, else the frame is drawn and presented. "CPU" is
// this thread's time; the processor path's row threads and the software
// renderer's own threads are not in it, so "Time" is shown too.
//   xvfb-run -a -s "-screen 0 1920x1080x24" env BRINMORA_GL=1 build/bin/bench_display --benchmark_filter=MotionFrame
#include "motion/MotionFrame.h"
#include "motion/MotionPresenter.h"

namespace {

void BM_MotionFrameOnDisplay(benchmark::State& state) {
  TfrmDisplay display;
  display.ShowFullScreen();
  QApplication::processEvents();
  const QSize m = display.MonitorPixels();
  // A landscape photo reduced for the lively zoom, filling the screen.
  FrameBitmap source(m.width() * 6 / 5, m.height() * 6 / 5);
  for (int y = 0; y < source.Height; ++y)
    for (int x = 0; x < source.Width; ++x) {
      std::uint8_t* p = source.At(x, y);
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x + y);
    }
  const ScreenPlace place{0, 0, m.width(), m.height()};
  const MotionPath path{FramingRect{0, 0, double(source.Width), double(source.Height)},
                        FramingRect{source.Width * 0.1, source.Height * 0.05, m.width() * 1.0, m.height() * 1.0}};
  FrameBitmap screen(m.width(), m.height());
  MotionFrameRenderer renderer;
  const bool gl = display.BeginMotion(source, place, nullptr, 0);
  state.SetLabel(std::string(gl ? "OpenGL " : "processor ") + std::to_string(m.width()) + "x" +
                 std::to_string(m.height()));
  int frame = 0;
  for (auto _ : state) {
    const FramingRect framing = FramingAt(path, (frame++ % 480) / 480.0);
    if (gl) {
      display.PresentMotionFrame(framing);
    } else {
      renderer.Draw(source, framing, place, nullptr, 0, screen);
      display.PresentFrame(screen);
    }
  }
  display.EndMotion();
  display.CloseDisplay();
}
BENCHMARK(BM_MotionFrameOnDisplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
