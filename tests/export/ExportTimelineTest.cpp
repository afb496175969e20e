// The export's rules without encoding: which slides one pass shows, how the
// presented frames fall on the video's frames, what is refused, and the
// soundtrack's order.
#include <QFile>
#include <gtest/gtest.h>

#include "ExportRig.h"
#include "effects/TransitionKind.h"
#include "export/ExportTexts.h"
#include "engine/ImageShow.h"
#include "export/FrameSampler.h"
#include "image/ExifInfo.h"
#include "platform/Clock.h"
#include "export/Soundtrack.h"
#include "export/VideoExport.h"
#include "library/OptionItems.h"
#include "platform/Random.h"

namespace {

// 64 x 48 at 10 fps keeps encoding cheap and makes the rig's 2 s interval exactly 20 frames.
VideoExportRequest Request(const QString& out) {
  VideoExportRequest r;
  r.OutputPath = out;
  r.Width = 64;
  r.Height = 48;
  r.Fps = 10;
  return r;
}

// An audio opener that always fails with a reason; these tests leave BGM off.
std::unique_ptr<AudioSource> NoAudio(const QString&, QString& why) {
  why = "no sound";
  return nullptr;
}

TEST(ExportTimeline, OnePassShowsEveryPictureOnceInEachOrder) {
  struct Case {
    const char* what;
    int cbDir, cbImg;
    bool useLimit;
    int expectedSlides;
  } cases[] = {
      {"folders and images in order", kOrderFromTop, kOrderFromTop, false, 5},
      {"two images a folder", kOrderFromTop, kOrderFromTop, true, 4},
      {"shuffled folders", kOrderShuffle, kOrderShuffle, false, 5},
      {"all images shuffled", kOrderFromTop, kOrderLoopOrAll, false, 5},
  };
  // Folder one holds 2 pictures and folder two holds 3. With UseLimit and LimitNum 2, only two of
  // folder two's pictures show, giving 2 + 2 = 4 slides; otherwise there are 5 in any order.
  for (const Case& c : cases) {
    ExportRig rig;
    rig.AddPictureFolder("one", 2, 0);
    rig.AddPictureFolder("two", 3, 2);
    SlideshowOptions& o = rig.library->Options();
    o.cbDir = c.cbDir;
    o.cbImg = c.cbImg;
    o.UseLimit = c.useLimit;
    o.LimitNum = 2;
    CountingEncoder encoder;
    const VideoExportResult result = ExportVideo(*rig.library, Request(rig.Out("a.mp4")), encoder, NoAudio);
    ASSERT_EQ(result.Outcome, VideoExportOutcome::Done) << c.what << ": " << result.Message.toStdString();
    EXPECT_EQ(result.Slides, c.expectedSlides) << c.what;
    // Without a transition each picture holds exactly the interval.
    EXPECT_EQ(result.DurationMs, c.expectedSlides * 2000) << c.what;
    // Each slide holds 20 frames, so 5 slides give 100.
    EXPECT_EQ(encoder.frames, c.expectedSlides * 20) << c.what;
    // A slide's frames may arrive in several pushes, so there is at least one push per slide but
    // possibly more.
    EXPECT_EQ(encoder.runs.size() >= static_cast<std::size_t>(c.expectedSlides), true) << c.what;
    // After a finished export the output folder is expected to hold exactly a.mp4.
    EXPECT_EQ(rig.OutFiles(), QStringList{"a.mp4"}) << c.what;
  }
}

TEST(ExportTimeline, RefusesShowsWithoutPicturesBeforeWritingAnything) {
  struct Case {
    const char* what;
    std::function<void(ExportRig&)> prepare;
    QString out;
  } cases[] = {
      {"no folder rows", [](ExportRig&) {}, "a.mp4"},
      {"only broken pictures",
       [](ExportRig& rig) {
         // The files exist but are not pictures.
         QDir().mkpath(rig.dir.filePath("bad"));
         MakeFile(rig.dir.filePath("bad/1.jpg"), "not a jpeg");
         MakeFile(rig.dir.filePath("bad/2.png"), "not a png");
         rig.library->Folders().append(ListEntry{true, "bad", rig.dir.path()});
       },
       "a.mp4"},
      {"another container", [](ExportRig& rig) { rig.AddPictureFolder("pics", 1); }, "a.avi"},
  };
  // Each case gets a fresh rig so its empty-out-folder check sees only its own export.
  for (const Case& c : cases) {
    ExportRig rig;
    c.prepare(rig);
    CountingEncoder encoder;
    const VideoExportResult result = ExportVideo(*rig.library, Request(rig.Out(c.out)), encoder, NoAudio);
    // A refusal writes nothing, so the out folder must stay empty.
    EXPECT_EQ(result.Outcome, VideoExportOutcome::Refused) << c.what;
    EXPECT_FALSE(result.Message.isEmpty()) << c.what;
    EXPECT_EQ(rig.OutFiles(), QStringList()) << c.what;
  }
}

TEST(ExportTimeline, AnUnreadablePictureIsOneLineOfTheReport) {
  ExportRig rig;
  const QString pics = rig.AddPictureFolder("pics", 3);
  // 01b.jpg sorts between 01.jpg and 02.jpg, so the broken file falls inside the play order.
  MakeFile(pics + "/01b.jpg", "broken");
  CountingEncoder encoder;
  const VideoExportResult result = ExportVideo(*rig.library, Request(rig.Out("a.mp4")), encoder, NoAudio);
  ASSERT_EQ(result.Outcome, VideoExportOutcome::Done) << result.Message.toStdString();
  ASSERT_EQ(result.Report.size(), 1);
  EXPECT_TRUE(result.Report[0].contains("01b.jpg")) << result.Report[0].toStdString();
  // The expected count of 4 includes the broken file's entry alongside the three readable
  // pictures.
  EXPECT_EQ(result.Slides, 4);
}

TEST(ExportTimeline, ASeededExportRepeatsItselfFrameForFrame) {
  ExportRig rig;
  rig.AddPictureFolder("pics", 8);
  // Shuffled square and wipe changes: the square transition reseeds the
  // generator on screen, and the wipe directions drawn after it show it.
  SlideshowOptions& o = rig.library->Options();
  // Only Square and Wipe are enabled for the shuffled changes.
  o.SlideEffect = static_cast<int>(TransitionKind::Shuffle);
  o.SlideCheck.fill(false);
  o.SlideCheck[static_cast<std::size_t>(TransitionKind::Square)] = true;
  o.SlideCheck[static_cast<std::size_t>(TransitionKind::Wipe)] = true;
  o.ChangeNum = 1;
  // The per-push hashes of each of the two runs.
  std::vector<std::pair<std::uint64_t, int>> runs[2];
  for (auto& r : runs) {
    // Both the generator and the reseed clock are fixed before each run so the runs start from the
    // same state.
    SeedRandom(7);
    FixReseedClock(7);
    VideoExportRequest request = Request(rig.Out("a.mp4"));
    request.Fps = 240;  // every step of a wipe on its own frame
    CountingEncoder encoder;
    const VideoExportOutcome outcome = ExportVideo(*rig.library, request, encoder, NoAudio).Outcome;
    // The fixed reseed clock is released before the assertion, so a failing run does not leave it
    // fixed for later tests.
    FixReseedClock(std::nullopt);
    ASSERT_EQ(outcome, VideoExportOutcome::Done);
    r = encoder.hashes;
  }
  EXPECT_EQ(runs[0], runs[1]);
  // More than four pushes keeps the equality above from passing on two nearly empty runs.
  EXPECT_GT(runs[0].size(), 4u);
}

TEST(ExportTimeline, AFailingEncoderRemovesTheUnfinishedFile) {
  ExportRig rig;
  rig.AddPictureFolder("pics", 3);
  CountingEncoder encoder;
  // Three slides make 60 frames. PushFrames fails once the total passes 25, inside the second
  // slide, so the export stops midway.
  encoder.failAfter = 25;
  const VideoExportResult result = ExportVideo(*rig.library, Request(rig.Out("a.mp4")), encoder, NoAudio);
  EXPECT_EQ(result.Outcome, VideoExportOutcome::Failed);
  // The message carries the encoder's Error text.
  EXPECT_TRUE(result.Message.contains("No space left"));
  // Neither a partial a.mp4 nor a temporary file remains.
  EXPECT_EQ(rig.OutFiles(), QStringList());
}

// Keeps every picture pushed, once per frame.
class AllFramesEncoder final : public VideoEncoder {
 public:
  bool Open(const VideoEncoderSettings&) override { return true; }
  bool PushFrames(const FrameBitmap& frame, int count) override {
    // Each run is expanded into copies so tests can index frames by number; frames[10] is at 1000
    // ms at 10 fps.
    for (int i = 0; i < count; ++i) frames.push_back(frame);
    return true;
  }
  bool PushAudio(const std::int16_t*, int) override { return true; }
  bool Finish() override { return true; }
  void Abort() override {}
  QString Error() const override { return {}; }
  std::vector<FrameBitmap> frames;
};

TEST(ExportTimeline, PortraitPairsAndTheBlurredBackdropAreInTheFilm) {
  // On a 64 x 48 film a 24 x 48 portrait alone leaves black bands from x 0
  // to 19; as the first of a pair it starts at x 8.
  struct Case {
    const char* what;
    const char* shapes;  // P portrait, L landscape, in play order
    bool pairs, backdrop;
    int slides;
    bool bandAtX2, bandAtX10;  // the first frame is black there
  } cases[] = {
      {"all off", "PPL", false, false, 3, true, true},
      {"two portraits and a landscape", "PPL", true, false, 2, true, false},
      {"a portrait before a landscape is alone", "PLP", true, false, 3, true, true},
      {"backdrop", "PPL", false, true, 3, false, false},
  };
  // With pairs on, PPL becomes one pair plus the landscape, 2 slides. In PLP neither portrait has
  // another portrait next to it, so it stays at 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportRig rig;
    const QString folder = rig.dir.filePath("pics");
    QDir().mkpath(folder);
    for (int i = 0; c.shapes[i] != 0; ++i) {
      const bool portrait = c.shapes[i] == 'P';
      // Portraits are 240 x 480 and landscapes 480 x 240; scaled to the 48-pixel film height, a
      // portrait is 24 wide, as the widths above assume.
      WriteGradientJpeg(folder + QStringLiteral("/%1.jpg").arg(i), portrait ? 240 : 480, portrait ? 480 : 240, i);
    }
    rig.library->Folders().append(ListEntry{true, "pics", rig.dir.path()});
    SlideshowOptions& o = rig.library->Options();
    // A black background makes the bands detectable as all-zero bytes.
    o.BkColor = MakeColorRef(0, 0, 0);
    o.Motion.PortraitPair = c.pairs;
    o.Motion.Backdrop = c.backdrop;
    AllFramesEncoder encoder;
    const VideoExportResult result = ExportVideo(*rig.library, Request(rig.Out("a.mp4")), encoder, NoAudio);
    ASSERT_EQ(result.Outcome, VideoExportOutcome::Done) << result.Message.toStdString();
    EXPECT_EQ(result.Slides, c.slides);
    ASSERT_FALSE(encoder.frames.empty());
    // Checks the middle row, y 24, where a band would be black, across all three bytes of the
    // pixel.
    auto black = [&](int x) {
      const std::uint8_t* p = encoder.frames.front().At(x, 24);
      return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    EXPECT_EQ(black(2), c.bandAtX2);
    EXPECT_EQ(black(10), c.bandAtX10);
  }
}

// Keeps every frame the screen presents.
class FrameList final : public DisplaySurface {
 public:
  void PresentFrame(const FrameBitmap& frame) override { frames.push_back(frame); }
  std::vector<FrameBitmap> frames;
};

// Sleep advances time instantly, so the screen can be driven to exact milliseconds.
class SetClock final : public Clock {
 public:
  void Sleep(int ms) override { now += ms; }
  std::int64_t MonotonicMs() override { return now; }
  QDateTime Now() override { return {}; }
  std::int64_t now = 0;
};

TEST(ExportTimeline, AMovingSlideMovesInTheFilmAsOnTheScreen) {
  ExportRig rig;
  const QString folder = rig.AddPictureFolder("pics", 2);
  SlideshowOptions& o = rig.library->Options();
  o.UseLabel = false;
  o.Motion.KenBurns = KenBurnsStrength::Lively;
  // The same seed is set again before driving the screen below, so the export and the screen start
  // from the same generator state.
  SeedRandom(11);
  AllFramesEncoder encoder;
  const VideoExportResult result = ExportVideo(*rig.library, Request(rig.Out("a.mp4")), encoder, NoAudio);
  ASSERT_EQ(result.Outcome, VideoExportOutcome::Done) << result.Message.toStdString();
  // 2 slides of 20 frames.
  ASSERT_EQ(encoder.frames.size(), 40u);
  // Within the first slide (frames 0..19, 100 ms apart) the picture moves.
  EXPECT_NE(encoder.frames[0], encoder.frames[10]);
  EXPECT_NE(encoder.frames[10], encoder.frames[19]);

  // The screen, with the same seed, shows the same frame at the same time.
  SeedRandom(11);
  FrameList surface;
  QuietDialogs dialogs;
  SetClock clock;
  TExifInfo exif;
  exif.OnError = [](int) { return false; };
  ImageShow screen(surface, dialogs, clock, exif);
  screen.Settings.MonitorWidth = 64;
  screen.Settings.MonitorHeight = 48;
  screen.Settings.Background = o.BkColor;
  screen.Settings.SlideshowRunning = true;
  screen.Settings.Motion = o.Motion;
  // MotionMs matches the 2000 ms interval the export uses.
  screen.Settings.MotionMs = 2000;
  // Only the first picture is shown; its first presented frame must equal video frame 0.
  ASSERT_TRUE(screen.ShowSlide(SlideOfList({folder + "/00.jpg"}, 0, FilterKind::None, TransitionKind::None)));
  EXPECT_EQ(surface.frames.back(), encoder.frames[0]);
  // At 10 fps, frames 7 and 13 fall at 700 and 1300 ms, so the clock is set there before drawing.
  for (int frame : {7, 13}) {
    clock.now = frame * 100;
    screen.DrawMotionFrame();
    EXPECT_EQ(surface.frames.back(), encoder.frames[frame]) << frame;
  }
}

// Presented pictures are told apart by their fill value.
FrameBitmap Filled(int value) {
  FrameBitmap b(4, 2);
  std::fill(b.Pixels.begin(), b.Pixels.end(), static_cast<std::uint8_t>(value));
  return b;
}

TEST(FrameSampler, EachVideoFrameShowsThePictureOnScreenAtItsTime) {
  // 10 frames a second: frames at 0, 100, 200, ... ms.
  VirtualClock clock(QDateTime{});
  CountingEncoder encoder;
  // 4 x 2 pictures at 10 fps with background 0.
  FrameSampler sampler(clock, encoder, 4, 2, 10, 0);
  sampler.PresentFrame(Filled(1));  // at 0: shown from frame 0
  clock.Sleep(150);
  sampler.PresentFrame(Filled(2));  // at 150: replaced before frame 2
  clock.Sleep(10);
  sampler.PresentFrame(Filled(3));  // at 160
  clock.Sleep(40);
  sampler.PresentFrame(Filled(4));  // at 200, exactly frame 2's time
  // Frames before 450 ms are written: 0 to 400, five in all.
  sampler.EmitUntil(450);
  // Frames 0 and 100 show picture 1, and pictures 2 and 3 are replaced before any frame time.
  // Picture 4, presented exactly at 200, fills frames 200, 300 and 400.
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {4, 3}};
  EXPECT_EQ(encoder.runs, expected);
  EXPECT_EQ(sampler.FramesWritten(), 5);
}

TEST(FrameSampler, FramesBeforeTheFirstPictureShowTheBackground) {
  VirtualClock clock(QDateTime{});
  CountingEncoder encoder;
  FrameSampler sampler(clock, encoder, 4, 2, 10, MakeColorRef(7, 7, 7));
  clock.Sleep(120);
  sampler.PresentFrame(Filled(9));
  sampler.EmitUntil(300);
  // Frames at 0 and 100 come before the picture at 120 and show the background, whose bytes are
  // all 7. Frame 200 shows 9, and 300 is not written because EmitUntil stops before it.
  const std::vector<std::pair<int, int>> expected = {{7, 2}, {9, 1}};
  EXPECT_EQ(encoder.runs, expected);
}

// A track of `frames` sound frames whose every sample is `value`.
class ConstantTrack final : public AudioSource {
 public:
  ConstantTrack(int value, int frames) : value_(value), left_(frames) {}
  // At the end it returns fewer frames than asked, then 0, filling every channel of each frame.
  int Read(std::int16_t* out, int frames) override {
    const int n = std::min(frames, left_);
    std::fill(out, out + n * kExportAudioChannels, static_cast<std::int16_t>(value_));
    left_ -= n;
    return n;
  }

 private:
  int value_, left_;
};

struct SoundtrackRig {
  SoundtrackRig() {
    // a.wav, b.wav and c.wav exist on disk and missing.wav does not; b exists but the opener
    // refuses it.
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) MakeFile(dir.filePath(name));
  }
  QString File(const char* name) const { return dir.filePath(name); }
  // a: 2 frames of 1, b: unplayable, c: 3 frames of 3.
  AudioOpener Opener() const {
    // The opener captures this, so it must not outlive the rig.
    return [this](const QString& path, QString& why) -> std::unique_ptr<AudioSource> {
      if (path == File("a.wav")) return std::make_unique<ConstantTrack>(1, 2);
      if (path == File("c.wav")) return std::make_unique<ConstantTrack>(3, 3);
      why = "cannot decode";
      return nullptr;
    };
  }
  // The first sample of each of `frames` frames.
  static std::vector<int> Firsts(Soundtrack& track, int frames) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * kExportAudioChannels);
    // A single Read for all frames, so the soundtrack has to fill the whole block across track
    // changes.
    track.Read(samples.data(), frames);
    std::vector<int> firsts;
    for (int i = 0; i < frames; ++i) firsts.push_back(samples[static_cast<std::size_t>(i) * kExportAudioChannels]);
    return firsts;
  }
  QTemporaryDir dir;
};

TEST(Soundtrack, PlaysTheListInOrderPassingOverWhatDoesNotPlay) {
  SoundtrackRig rig;
  const QStringList list{rig.File("a.wav"), rig.File("missing.wav"), rig.File("b.wav"), rig.File("c.wav")};
  // Playback starts at row 3 (c.wav) and wraps to row 0, passing over rows 1 and 2.
  Soundtrack track(list, 3, false, rig.Opener());
  // c gives 3,3,3 and then a gives 1,1, repeating: 3+2+3+2+2 = 12 frames.
  EXPECT_EQ(SoundtrackRig::Firsts(track, 12), (std::vector<int>{3, 3, 3, 1, 1, 3, 3, 3, 1, 1, 3, 3}));
  // Each start of a track: where in the stream, which row of the play list.
  std::vector<std::pair<std::int64_t, int>> starts;
  for (const SoundtrackTrack& t : track.Tracks()) starts.emplace_back(t.Start, t.Index);
  // The starts 0, 3, 5, 8 and 10 follow from the 3-frame and 2-frame track lengths.
  EXPECT_EQ(starts, (std::vector<std::pair<std::int64_t, int>>{{0, 3}, {3, 0}, {5, 3}, {8, 0}, {10, 3}}));
  EXPECT_EQ(track.Skipped().size(), 2);  // each listed once, however often it came round
  EXPECT_TRUE(track.Skipped()[0].contains("missing.wav"));
  EXPECT_TRUE(track.Skipped()[1].contains("b.wav: cannot decode"));
}

TEST(Soundtrack, LoopRepeatsOneTrackAndNothingPlayableIsSilence) {
  SoundtrackRig rig;
  // With loop on, the start row's track repeats, so a's two frames play over and over.
  Soundtrack loop({rig.File("a.wav"), rig.File("c.wav")}, 0, true, rig.Opener());
  EXPECT_EQ(SoundtrackRig::Firsts(loop, 5), (std::vector<int>{1, 1, 1, 1, 1}));

  Soundtrack silent({rig.File("b.wav"), rig.File("missing.wav")}, 0, false, rig.Opener());
  // When nothing is playable the stream yields zeros instead of ending.
  EXPECT_EQ(SoundtrackRig::Firsts(silent, 4), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(silent.Skipped().size(), 2);
}

TEST(Soundtrack, FadeOutEndsInSilence) {
  std::vector<std::int16_t> block(10 * kExportAudioChannels, 1000);
  // Frames 90..99 of a stream of 100 with a 5-frame fade.
  ApplyFadeOut(block.data(), 10, 90, 100, 5);
  EXPECT_EQ(block[0], 1000);                           // frame 90
  EXPECT_EQ(block[4 * kExportAudioChannels], 1000);    // frame 94
  EXPECT_EQ(block[5 * kExportAudioChannels], 1000);    // frame 95: gain 5/5
  EXPECT_EQ(block[7 * kExportAudioChannels], 600);     // frame 97: 3/5
  // The +1 checks that the second channel is faded too.
  EXPECT_EQ(block[9 * kExportAudioChannels + 1], 200); // frame 99: 1/5
}

}  // namespace
