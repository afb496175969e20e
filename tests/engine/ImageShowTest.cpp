#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "bitmap/DisplaySurface.h"
#include "engine/ImageShow.h"
#include "image/DecodeImageFile.h"
#include "image/ExifInfo.h"
#include "motion/BlurredBackdrop.h"
#include "motion/MotionPresenter.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserDialogs.h"
#include "support/ImageFixtures.h"
#include "support/ManualPost.h"

namespace {

// Everything the show does to the outside, in order.
struct EventLog {
  std::vector<std::string> events;
};

class FakeSurface : public DisplaySurface {
 public:
  explicit FakeSurface(EventLog& log) : log_(log) {}
  void PresentFrame(const FrameBitmap& frame) override {
    frames.push_back(frame);
    log_.events.push_back("present");
  }
  std::vector<FrameBitmap> frames;

 private:
  EventLog& log_;
};

class FakeDialogs : public UserDialogs {
 public:
  explicit FakeDialogs(EventLog& log) : log_(log) {}
  void ShowInformation(const QString& text) override { log_.events.push_back("info " + text.toStdString()); }
  void ShowError(const QString& text) override {
    errors.push_back(text);
    log_.events.push_back("error");
  }
  bool AskYesNo(const QString&) override { return true; }
  void ProcessPendingMessages() override {}
  QStringList errors;

 private:
  EventLog& log_;
};

class FakeClock : public Clock {
 public:
  void Sleep(int) override {}
  std::int64_t MonotonicMs() override { return now; }
  std::int64_t now = 0;
  QDateTime Now() override { return {}; }
};

std::vector<std::uint8_t> Flat(int pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> v;
  for (int i = 0; i < pixels; ++i) v.insert(v.end(), {r, g, b});
  return v;
}

class ImageShowTest : public ::testing::Test {
 protected:
  ImageShowTest() : surface(log), dialogs(log), show(surface, dialogs, clock, exif) {
    exif.OnError = [](int) { return false; };
    show.Settings = ImageShowSettings{64, 48, MakeColorRef(0, 0, 255), 1, true, {}};
    show.LayOutLabels = [this] { log.events.push_back("labels"); };
  }
  QString AddJpeg(const QString& name, std::uint8_t red) {
    const QString path = dir.filePath(name);
    WriteFile(path, MakeJpeg(32, 24, JCS_RGB, Flat(32 * 24, red, 0, 0)));
    list << path;
    return path;
  }
  // Shows the entry at index of list as the slideshow does: the slide with
  // the fixture's effects, then, once it is on screen, the planned next slide
  // decoded ahead. The fixture's show plans with planNext when it is set; any
  // other show, and the fixture's without it, plans the next entry.
  void Show(ImageShow& s) {
    if (!s.ShowSlide(SlideOfList(list, index, slideFilter, slideTransition, folder))) return;
    s.DecodeAhead(&s == &show && planNext ? planNext() : NextOfList(list, index, folder));
  }
  // A 256 x 192 photo with detail everywhere, larger than the screen so
  // the framings of a moving slide can zoom; shade tells two apart.
  void AddPatternPhoto(const char* name, int shade) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 256; ++x)
        rgb.insert(rgb.end(), {std::uint8_t((x + shade) % 256), std::uint8_t(y), std::uint8_t((x * y + shade) % 256)});
    const QString path = dir.filePath(name);
    WriteFile(path, MakeJpeg(256, 192, JCS_RGB, rgb, 95));
    list << path;
  }
  int RedAtCentre() const { return surface.frames.back().At(32, 24)[2]; }

  QTemporaryDir dir;
  EventLog log;
  FakeSurface surface;
  FakeDialogs dialogs;
  FakeClock clock;
  TExifInfo exif;
  ImageShow show;
  QStringList list;
  int folder = 0, index = 0;
  FilterKind slideFilter = FilterKind::None;
  TransitionKind slideTransition = TransitionKind::None;
  std::function<PlannedSlide()> planNext;
};

}  // namespace

TEST_F(ImageShowTest, ShowsTheFittedPictureAndPrefetchesTheNext) {
  const QString first = AddJpeg("a.jpg", 200);
  AddJpeg("b.jpg", 100);
  Show(show);
  ASSERT_EQ(surface.frames.size(), 1u);
  // The whole slide equals the shared preparation and composition.
  FilterContext context;
  const ScreenLayout layout{64, 48, MakeColorRef(0, 0, 255), FilterKind::None};
  FrameBitmap fitted = PrepareSlide(DecodeImageFile(first), 0, layout, context);
  FrameBitmap want;
  ComposeScreen(want, fitted, layout, context);
  EXPECT_EQ(surface.frames[0], want);
  EXPECT_EQ(show.CurrentImageFile(), first);
  EXPECT_EQ(show.Prefetch(), (PrefetchKey{0, 1}));
  EXPECT_FALSE(show.PrefetchPicture().Empty());
  EXPECT_EQ(log.events, (std::vector<std::string>{"present", "labels"}));

  // The next show takes the prefetched picture, even though the file changed since.
  WriteFile(list[1], MakeJpeg(32, 24, JCS_RGB, Flat(32 * 24, 0, 0, 0)));
  index = 1;
  Show(show);
  EXPECT_NEAR(RedAtCentre(), 100, 3);
  // The last image prefetches nothing.
  EXPECT_EQ(show.Prefetch(), (PrefetchKey{0, 1}));
  EXPECT_TRUE(show.PrefetchPicture().Empty());
}

TEST_F(ImageShowTest, PrefetchOfAnotherFolderIsNotUsed) {
  AddJpeg("a.jpg", 200);
  AddJpeg("b.jpg", 100);
  Show(show);
  WriteFile(list[1], MakeJpeg(32, 24, JCS_RGB, Flat(32 * 24, 50, 0, 0)));
  folder = 1;  // same index, another folder: decoded afresh
  index = 1;
  Show(show);
  EXPECT_NEAR(RedAtCentre(), 50, 3);
}

TEST_F(ImageShowTest, NothingToShow) {
  Show(show);  // empty list
  AddJpeg("a.jpg", 200);
  list[0] = dir.filePath("gone.jpg");
  Show(show);
  list[0] = QString();
  Show(show);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(ImageShowTest, DecodingFailuresShowOneErrorAndKeepTheScreen) {
  AddJpeg("a.jpg", 200);
  const QString bad = dir.filePath("bad.jpg");
  WriteFile(bad, QByteArray("broken"));
  list << bad;
  AddJpeg("c.jpg", 100);
  Show(show);
  // The prefetch of the broken file is reported after the picture is on screen.
  EXPECT_EQ(log.events, (std::vector<std::string>{"present", "labels", "error"}));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(bad));
  const FrameBitmap before = show.ScreenBitmap;

  index = 1;  // its turn: no second box, the screen keeps the previous picture
  Show(show);
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(surface.frames.size(), 1u);
  EXPECT_EQ(show.ScreenBitmap, before);

  show.ResetPrefetch();  // shown again without a prefetch: decoded and reported once more
  Show(show);
  EXPECT_EQ(dialogs.errors.size(), 2);
  index = 2;
  Show(show);
  EXPECT_EQ(surface.frames.size(), 2u);
}

TEST_F(ImageShowTest, TransitionPathsKeepThePreviousScreen) {
  AddJpeg("a.jpg", 200);
  AddJpeg("b.jpg", 100);
  slideTransition = TransitionKind::FadeOutIn;
  Show(show);
  // The first image comes in from the plain background.
  EXPECT_TRUE(show.HasPreviousScreen);
  ASSERT_EQ(show.PreviousScreen.Width, 64);
  EXPECT_EQ(show.PreviousScreen.At(0, 0)[0], 255);  // the blue background
  EXPECT_EQ(show.NextScreen, show.ScreenBitmap);
  index = 1;
  Show(show);
  EXPECT_TRUE(show.PreviousScreen.Empty());  // released after the change
  EXPECT_TRUE(show.NextScreen.Empty());
  EXPECT_NEAR(RedAtCentre(), 100, 3);

  // Increase without its pile yet shows at once; with one it is handed over.
  // The fade above presents its frames; from here on only whole frames count.
  int handedOver = 0;
  slideTransition = TransitionKind::Increase;
  const std::size_t before = surface.frames.size();
  Show(show);
  EXPECT_EQ(surface.frames.size(), before + 1);
  show.ShowWithIncrease = [&](ImageShow&) { ++handedOver; };
  Show(show);
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(surface.frames.size(), before + 1);
}

namespace {

// The show with its next picture decoded ahead on a worker thread.
class ImageShowAheadTest : public ImageShowTest {
 protected:
  ImageShowAheadTest() { show.Decoder = &decoder; }
  // Waits until the decode ahead has been handed back (or dropped).
  void FinishAhead() {
    bool back = false;
    const QString marker = dir.filePath("marker.jpg");
    WriteFile(marker, MakeJpeg(4, 4, JCS_RGB, Flat(16, 0, 0, 0)));
    DecodeRequest last = decoder.Start(marker, {}, [&](DecodeResult) { back = true; });
    while (!back) post.WaitAndRun();
  }
  // The same walk on a show without a decoder (each picture decoded at its
  // turn) and on this one, each decode ahead handed back after its slide:
  // what each gives, in that order.
  template <typename Walk>
  std::pair<std::vector<FrameBitmap>, std::vector<FrameBitmap>> InPlaceAndAhead(Walk walk) {
    FakeSurface inPlaceSurface(log);
    ImageShow inPlace(inPlaceSurface, dialogs, clock, exif);
    inPlace.Settings = show.Settings;
    auto inPlaceResult = walk(inPlace, [] {});
    auto aheadResult = walk(show, [&] { FinishAhead(); });
    return {std::move(inPlaceResult), std::move(aheadResult)};
  }

  ManualPost post;
  BackgroundDecoder decoder{post};
};

}  // namespace

TEST_F(ImageShowAheadTest, ScreensAreTheSameAsDecodingInPlace) {
  for (int i = 0; i < 4; ++i) AddJpeg(QStringLiteral("%1.jpg").arg(i), static_cast<std::uint8_t>(40 + 50 * i));
  slideTransition = TransitionKind::FadeOutIn;
  // The same walk through the folder, decoded in place and ahead: with the
  // hand-back in time, late (the show waits for it) and cut off by a jump.
  auto walk = [&](ImageShow& s, auto between) {
    std::vector<FrameBitmap> screens;
    for (int i : {0, 1, 2, 0, 1, 3}) {
      index = i;
      Show(s);
      screens.push_back(s.ScreenBitmap);
      between(i);
    }
    return screens;
  };
  FakeSurface inPlaceSurface(log);
  ImageShow inPlace(inPlaceSurface, dialogs, clock, exif);
  inPlace.Settings = show.Settings;
  const auto want = walk(inPlace, [](int) {});
  const auto got = walk(show, [&](int i) {
    if (i == 1) FinishAhead();  // otherwise the next show waits for its picture
  });
  EXPECT_EQ(got, want);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ImageShowAheadTest, APrefetchErrorIsShownOnceAfterThePictureIsOnScreen) {
  AddJpeg("a.jpg", 200);
  const QString bad = dir.filePath("bad.jpg");
  WriteFile(bad, QByteArray("broken"));
  list << bad;
  AddJpeg("c.jpg", 100);

  // Handed back while the picture before it stands: one box, then its turn
  // shows nothing and keeps the screen.
  Show(show);
  EXPECT_EQ(log.events, (std::vector<std::string>{"present", "labels"}));
  FinishAhead();
  EXPECT_EQ(log.events, (std::vector<std::string>{"present", "labels", "error"}));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(bad));
  index = 1;
  Show(show);
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(surface.frames.size(), 1u);

  // The user is faster than the decoder: the box comes at the broken
  // file's turn, once, and the late hand-back stays quiet.
  show.ResetPrefetch();
  index = 0;
  Show(show);
  index = 1;
  Show(show);
  EXPECT_EQ(dialogs.errors.size(), 2);
  FinishAhead();
  EXPECT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(surface.frames.size(), 2u);
  index = 2;
  Show(show);
  EXPECT_EQ(surface.frames.size(), 3u);
}

TEST_F(ImageShowAheadTest, StopOrAFolderChangeDropsTheDecodeInFlight) {
  AddJpeg("a.jpg", 200);
  const QString big = dir.filePath("big.jpg");
  WriteFile(big, MakeJpeg(1600, 1200, JCS_RGB, Flat(1600 * 1200, 90, 0, 0)));
  list << big;
  const QString bad = dir.filePath("bad.jpg");
  WriteFile(bad, QByteArray("broken"));

  Show(show);  // decodes the big file ahead
  show.ResetPrefetch();     // stop: at once, without waiting for it
  EXPECT_EQ(show.Prefetch(), PrefetchKey{});
  FinishAhead();
  EXPECT_TRUE(show.PrefetchPicture().Empty());

  // A folder change: the next show is at another position, so the broken
  // file decoded ahead for the old one is dropped without its box.
  list[1] = bad;
  Show(show);
  folder = 1;
  list[1] = big;
  index = 1;
  Show(show);
  FinishAhead();
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_NEAR(RedAtCentre(), 90, 3);
}

TEST_F(ImageShowTest, RunningOutOfMemoryIsReportedLikeAnUnreadableFileAndTheShowGoesOn) {
  struct LimitGuard {
    ~LimitGuard() { FrameBitmapByteLimit = std::numeric_limits<std::size_t>::max(); }
  } restore;
  const QString first = AddJpeg("a.jpg", 200);
  const QString second = AddJpeg("b.jpg", 100);
  slideTransition = TransitionKind::FadeOutIn;
  Show(show);
  ASSERT_EQ(show.ScreenBitmap.Width, 64);
  const FrameBitmap before = show.ScreenBitmap;
  const std::size_t framesBefore = surface.frames.size();

  // A monitor whose screen bitmaps exceed what may be allocated: the 32 x 24
  // pictures still decode, the fit and the transition buffers do not.
  struct Case {
    const char* name;
    TransitionKind transition;
  };
  FrameBitmapByteLimit = 32 * 24 * 3;
  show.Settings.MonitorWidth = 640;
  show.Settings.MonitorHeight = 480;
  for (const Case& c : {Case{"without a transition", TransitionKind::None}, Case{"with a fade", TransitionKind::FadeOutIn}}) {
    SCOPED_TRACE(c.name);
    slideTransition = c.transition;
    dialogs.errors.clear();
    index = 1;
    Show(show);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(second));
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("メモリが足りません。")));
    EXPECT_EQ(surface.frames.size(), framesBefore);  // nothing half-made was presented
    EXPECT_EQ(show.ScreenBitmap, before);
    EXPECT_TRUE(show.NextScreen.Empty());
  }
  // A decode that cannot allocate is the same box, from the decoder's side.
  FrameBitmapByteLimit = 16;
  dialogs.errors.clear();
  show.ResetPrefetch();
  index = 0;
  Show(show);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(first));
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("メモリが足りません。")));

  // With memory back, the show goes on at the old size.
  FrameBitmapByteLimit = std::numeric_limits<std::size_t>::max();
  show.Settings.MonitorWidth = 64;
  show.Settings.MonitorHeight = 48;
  index = 1;
  Show(show);
  EXPECT_NEAR(RedAtCentre(), 100, 3);
}

TEST_F(ImageShowAheadTest, RunningOutOfMemoryAheadIsReportedLikeAnUnreadableFile) {
  struct LimitGuard {
    ~LimitGuard() { FrameBitmapByteLimit = std::numeric_limits<std::size_t>::max(); }
  } restore;
  AddJpeg("a.jpg", 200);
  const QString big = dir.filePath("big.jpg");
  WriteFile(big, MakeJpeg(200, 200, JCS_RGB, Flat(200 * 200, 90, 0, 0)));
  list << big;
  FrameBitmapByteLimit = 64 * 48 * 3 * 2;  // the screens fit, the big picture does not
  Show(show);
  FinishAhead();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], ImageError(big, OutOfMemoryReason()).Message());
  index = 1;
  Show(show);  // its turn: no second box, the screen stays
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(surface.frames.size(), 1u);
}

namespace {

// A JPEG of the given size with a gradient (so that a picture fitted
// differently shows) and, when orientation is not 1, an Exif orientation.
QByteArray GradientJpeg(int w, int h, int orientation = 1) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h), 90});
  QByteArray jpeg = MakeJpeg(w, h, JCS_RGB, rgb);
  if (orientation == 1) return jpeg;
  // Little-endian TIFF with one directory holding only the orientation.
  const char tiff[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                       static_cast<char>(orientation), 0, 0, 0, 0, 0, 0, 0};
  QByteArray app1("Exif\0\0", 6);
  app1.append(tiff, sizeof tiff);
  QByteArray segment("\xFF\xE1", 2);
  segment.append(static_cast<char>((app1.size() + 2) >> 8)).append(static_cast<char>((app1.size() + 2) & 0xFF));
  segment.append(app1);
  return jpeg.insert(2, segment);
}

}  // namespace

// The worker fits the next picture, and filters it too when the slide's
// filter is planned and repeatable; the screens stay those of working at show
// time for every filter (framing ones with their random margin too), turned
// pictures, a plan that proves wrong, and a monitor that changed after the
// picture was prepared ahead.
TEST_F(ImageShowAheadTest, PreparingAheadGivesTheScreensOfWorkingAtShowTime) {
  const int orientations[] = {1, 6, 1, 3};
  for (int i = 0; i < 4; ++i) {
    const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
    ASSERT_TRUE(WriteFile(path, GradientJpeg(40 + 8 * i, 30, orientations[i])));
    list << path;
  }
  // Some filters reseed from the clock: a fixed reading repeats them.
  struct ClockGuard {
    ClockGuard() { FixReseedClock(3); }
    ~ClockGuard() { FixReseedClock(std::nullopt); }
  } fixedClock;
  enum class Plan { Unknown, Right, WrongFilter, WrongTransition };
  const int filters[] = {0, 1, 4, 5, 8, 10, 13, 18};
  for (const bool monitorChanges : {false, true}) {
    for (const Plan planned : {Plan::Unknown, Plan::Right, Plan::WrongFilter, Plan::WrongTransition}) {
      for (const int filter : filters) {
        SCOPED_TRACE(testing::Message() << "filter " << filter << ", plan " << static_cast<int>(planned)
                                        << (monitorChanges ? ", monitor changes" : ""));
        auto walk = [&](ImageShow& s, auto finish) {
          SeedRandom(11);
          s.ResetPrefetch();
          s.Settings.MonitorWidth = 64;
          s.Settings.MonitorHeight = 48;
          slideFilter = FilterKindAt(filter);
          std::vector<FrameBitmap> screens;
          for (int i : {0, 1, 2, 3}) {
            index = i;
            Show(s);
            screens.push_back(s.ScreenBitmap);
            finish();
            if (monitorChanges && i == 1) s.Settings.MonitorWidth = 80;
          }
          return screens;
        };
        FakeSurface inPlaceSurface(log);
        ImageShow inPlace(inPlaceSurface, dialogs, clock, exif);
        inPlace.Settings = show.Settings;
        planNext = [&] {
          PlannedSlide plan{PrefetchKey{folder, index + 1}, index + 1 < list.size() ? list[index + 1] : QString(),
                            false, std::nullopt, std::nullopt};
          if (planned == Plan::Right || planned == Plan::WrongTransition) plan.Filter = FilterKindAt(filter);
          if (planned == Plan::WrongFilter) plan.Filter = filter == 1 ? FilterKind::Sepia : FilterKind::Grayscale;
          if (planned != Plan::Unknown)
            plan.Transition = planned == Plan::WrongTransition ? TransitionKind::FadeOutIn : TransitionKind::None;
          return plan;
        };
        const auto want = walk(inPlace, [] {});
        const auto got = walk(show, [&] { FinishAhead(); });
        EXPECT_EQ(got, want);
      }
    }
  }
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// After the last slide of a pass the first slide of the next one is decoded
// ahead on a guess; a guess that fails says nothing then, and the file is
// reported at its turn, as without the guess.
TEST_F(ImageShowAheadTest, TheGuessedFirstSlideOfTheNextPassIsDecodedAheadQuietly) {
  AddJpeg("a.jpg", 200);
  AddJpeg("b.jpg", 100);
  PlannedSlide plan;
  planNext = [&] { return plan; };

  plan = PlannedSlide{PrefetchKey{0, 0}, list[1], true, std::nullopt, std::nullopt};
  Show(show);
  FinishAhead();
  EXPECT_FALSE(show.PrefetchPicture().Empty());
  // Its turn finds the guessed file at the guessed place: taken from the
  // worker, even though the file has changed since.
  WriteFile(list[1], MakeJpeg(32, 24, JCS_RGB, Flat(32 * 24, 0, 0, 0)));
  list.swapItemsAt(0, 1);
  Show(show);
  EXPECT_NEAR(RedAtCentre(), 100, 3);

  // A wrong guess (another file came first) is not used.
  plan = PlannedSlide{PrefetchKey{0, 0}, list[0], true, std::nullopt, std::nullopt};
  Show(show);
  FinishAhead();
  list.swapItemsAt(0, 1);
  Show(show);
  EXPECT_NEAR(RedAtCentre(), 200, 3);

  // A broken guess stays quiet until its turn.
  const QString bad = dir.filePath("bad.jpg");
  WriteFile(bad, QByteArray("broken"));
  plan = PlannedSlide{PrefetchKey{0, 0}, bad, true, std::nullopt, std::nullopt};
  Show(show);
  FinishAhead();
  EXPECT_TRUE(dialogs.errors.isEmpty());
  const std::size_t frames = surface.frames.size();
  list[0] = bad;
  Show(show);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(bad));
  EXPECT_EQ(surface.frames.size(), frames);
}

// A picture on a share that stopped answering: its read never returns while
// the show waits for it. The show gives it up after ReadBound with one box,
// keeps the screen, and the next picture comes from a fresh worker.
TEST_F(ImageShowTest, APictureThatNeverAnswersIsGivenUpAndTheShowGoesOn) {
  AddJpeg("a.jpg", 200);
  const QString silent = dir.filePath("silent.jpg");
  list << silent;
  WriteFile(silent, QByteArray("never read"));
  AddJpeg("c.jpg", 100);

  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  auto gate = std::make_shared<Gate>();
  ManualPost post;
  BackgroundDecoder decoder(post, [gate](const QString& path, const DecodeOptions& options) {
    if (path.endsWith(QLatin1String("silent.jpg"))) {
      std::unique_lock lock(gate->mutex);
      gate->opened.wait(lock, [&] { return gate->open; });
    }
    return DecodeImageFile(path, options);
  });
  show.Decoder = &decoder;
  show.ReadBound = std::chrono::milliseconds(200);

  Show(show);  // a.jpg; silent.jpg is asked ahead and blocks the worker
  ASSERT_EQ(surface.frames.size(), 1u);
  index = 1;
  Show(show);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("ファイルが応答しません。")));
  EXPECT_EQ(surface.frames.size(), 1u);
  index = 2;
  Show(show);
  ASSERT_EQ(surface.frames.size(), 2u);
  EXPECT_NEAR(RedAtCentre(), 100, 3);
  EXPECT_EQ(dialogs.errors.size(), 1);

  show.ResetPrefetch();
  show.Decoder = nullptr;
  {
    std::lock_guard lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();
}

// The facts of a picture (its turn, its Exif, its time) are read on the worker
// with its pixels: the window's thread does not open the file again at its
// turn. So the picture and its turn come from one read even when the file is
// replaced meanwhile, and a file gone since its decode ahead shows nothing,
// without a box, as a missing file does.
TEST_F(ImageShowAheadTest, APicturesFactsComeFromTheSameReadAsItsPixels) {
  const QString first = dir.filePath("0.jpg"), turned = dir.filePath("1.jpg"), gone = dir.filePath("2.jpg");
  ASSERT_TRUE(WriteFile(first, GradientJpeg(40, 30)));
  ASSERT_TRUE(WriteFile(turned, GradientJpeg(40, 30, 6)));
  ASSERT_TRUE(WriteFile(gone, GradientJpeg(40, 30)));
  list << first << turned << gone;

  index = 0;
  Show(show);
  FinishAhead();
  ASSERT_TRUE(WriteFile(turned, GradientJpeg(40, 30)));  // replaced after it was decoded ahead
  ASSERT_TRUE(QFile::remove(gone));                       // gone before its decode ahead
  index = 1;
  Show(show);
  EXPECT_EQ(show.Orientation(), 90);
  EXPECT_EQ(show.UprightWidth(), 30);
  ASSERT_NE(show.CurrentFacts(), nullptr);
  EXPECT_EQ(show.CurrentFacts()->File, turned);
  EXPECT_TRUE(show.CurrentFacts()->Modified.isValid());

  FinishAhead();
  const std::size_t frames = surface.frames.size();
  index = 2;
  EXPECT_FALSE(show.ShowSlide(SlideOfList(list, index, slideFilter, slideTransition, folder)));
  EXPECT_EQ(surface.frames.size(), frames);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ImageShowTest, TheBackdropIsTheBlurredPictureAroundThePictureItself) {
  // An upright picture, red above and green below, on a landscape monitor:
  // it fills the height and leaves bands on both sides.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) rgb.insert(rgb.end(), {std::uint8_t(y < 16 ? 220 : 0), std::uint8_t(y < 16 ? 0 : 180), 0});
  }
  const QString path = dir.filePath("tall.jpg");
  WriteFile(path, MakeJpeg(16, 32, JCS_RGB, rgb));
  list << path;
  show.Settings.Motion.Backdrop = true;
  const FrameBitmap decoded = DecodeImageFile(path);
  FrameBitmap backdrop;
  MakeBlurredBackdrop(decoded, 64, 48, backdrop);
  FilterContext context;
  const ScreenLayout layout{64, 48, MakeColorRef(0, 0, 255), FilterKind::None};
  const FrameBitmap fitted = PrepareSlide(decoded, 0, layout, context);
  ASSERT_EQ(fitted.Width, 24);
  const int left = (64 - fitted.Width) / 2;

  for (TransitionKind kind : {TransitionKind::None, TransitionKind::CrossFade}) {
    SCOPED_TRACE(static_cast<int>(kind));
    slideTransition = kind;
    surface.frames.clear();
    Show(show);
    ASSERT_FALSE(surface.frames.empty());
    const FrameBitmap& screen = surface.frames.back();
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool inPicture = x >= left && x < left + fitted.Width;
        const std::uint8_t* want = inPicture ? fitted.At(x - left, y) : backdrop.At(x, y);
        ASSERT_TRUE(std::equal(want, want + 3, screen.At(x, y))) << x << "," << y;
      }
    }
    // Not the background colour: the bands carry the picture's colours,
    // darker, red at the top and green at the bottom.
    EXPECT_GT(screen.At(2, 2)[2], 60);
    EXPECT_LT(screen.At(2, 2)[2], 220);
    EXPECT_GT(screen.At(2, 45)[1], 40);
    EXPECT_LT(screen.At(2, 2)[0], 20);
  }
}

TEST(MotionFrameInterval, OneFramePerRefreshBetween30And60ASecond) {
  const struct {
    double hz;
    int ms;
  } cases[] = {{60, 16}, {59.94, 16}, {50, 20}, {30, 33}, {24, 33}, {144, 16}, {0, 16}, {-1, 16}};
  for (const auto& c : cases) EXPECT_EQ(MotionFrameInterval(c.hz), c.ms) << c.hz;
}

TEST_F(ImageShowTest, AMovingSlideMovesAndMeetsItsTransitionsWithoutAJump) {
  // Pictures larger than the 64 x 48 screen, so the framings can zoom.
  AddPatternPhoto("a.jpg", 0);
  AddPatternPhoto("b.jpg", 90);
  SeedRandom(3);
  show.Settings.Motion.KenBurns = KenBurnsStrength::Lively;
  show.Settings.MotionMs = 2000;
  slideTransition = TransitionKind::CrossFade;
  Show(show);
  ASSERT_TRUE(show.MotionActive());
  const FrameBitmap arrived = surface.frames.back();
  show.DrawMotionFrame();
  EXPECT_EQ(surface.frames.back(), arrived) << "the motion starts on the transition's last frame";
  clock.now = 1000;
  show.DrawMotionFrame();
  EXPECT_NE(surface.frames.back(), arrived) << "the slide moves";
  clock.now = 2000;
  show.DrawMotionFrame();
  const FrameBitmap last = surface.frames.back();
  EXPECT_NE(last, arrived);

  const std::size_t before = surface.frames.size();
  index = 1;
  Show(show);
  ASSERT_GT(surface.frames.size(), before + 2);
  EXPECT_EQ(surface.frames[before], last) << "the transition starts from the last motion frame";
  const FrameBitmap second = surface.frames.back();
  show.DrawMotionFrame();
  EXPECT_EQ(surface.frames.back(), second) << "and ends on the next slide's first motion frame";
  EXPECT_NE(second, last);
}

// A moving slide's faces are read on the worker with its pixels: the XMP
// regions of the file as it was decoded ahead, even when the file has been
// replaced since (the window's thread does not read it again).
TEST_F(ImageShowAheadTest, AMovingSlidesFacesComeWithItsPixels) {
  const QByteArray packet = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF
 xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about=""
 xmlns:mwg-rs="http://www.metadataworkinggroup.com/schemas/regions/"
 xmlns:stArea="http://ns.adobe.com/xmp/sType/Area#"><mwg-rs:Regions rdf:parseType="Resource">
 <mwg-rs:RegionList><rdf:Bag><rdf:li rdf:parseType="Resource"><mwg-rs:Type>Face</mwg-rs:Type>
 <mwg-rs:Area rdf:parseType="Resource"><stArea:x>0.75</stArea:x><stArea:y>0.5</stArea:y>
 <stArea:w>0.2</stArea:w><stArea:h>0.4</stArea:h></mwg-rs:Area></rdf:li></rdf:Bag>
 </mwg-rs:RegionList></mwg-rs:Regions></rdf:Description></rdf:RDF></x:xmpmeta>)";
  QByteArray app1 = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + packet;
  QByteArray segment("\xFF\xE1", 2);
  segment.append(static_cast<char>((app1.size() + 2) >> 8)).append(static_cast<char>((app1.size() + 2) & 0xFF));
  const QByteArray withFace = GradientJpeg(160, 120).insert(2, segment + app1);

  const QString first = dir.filePath("0.jpg"), faced = dir.filePath("1.jpg");
  ASSERT_TRUE(WriteFile(first, GradientJpeg(160, 120)));
  ASSERT_TRUE(WriteFile(faced, withFace));
  list << first << faced;
  show.Settings.Motion.KenBurns = KenBurnsStrength::Gentle;
  index = 0;
  Show(show);
  FinishAhead();
  ASSERT_TRUE(WriteFile(faced, GradientJpeg(160, 120)));  // its XMP gone after the decode ahead
  index = 1;
  Show(show);
  ASSERT_NE(show.CurrentFacts(), nullptr);
  EXPECT_TRUE(show.CurrentFacts()->FacesRead);
  ASSERT_EQ(show.CurrentFacts()->Faces.size(), 1u);
  EXPECT_NEAR(show.CurrentFacts()->Faces[0].X, 0.65, 1e-9);
  EXPECT_NEAR(show.CurrentFacts()->Faces[0].Width, 0.2, 1e-9);
}

// The backdrop is made ahead on the worker with the picture it belongs to;
// the screens are those of making it at show time, turned pictures too.
TEST_F(ImageShowAheadTest, ABackdropMadeAheadGivesTheScreensOfMakingItAtShowTime) {
  const int orientations[] = {1, 6, 1, 8};
  for (int i = 0; i < 4; ++i) {
    const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
    ASSERT_TRUE(WriteFile(path, GradientJpeg(30 + 10 * i, 40, orientations[i])));
    list << path;
  }
  slideTransition = TransitionKind::CrossFade;
  auto walk = [&](ImageShow& s, auto finish) {
    s.Settings.Motion.Backdrop = true;
    std::vector<FrameBitmap> screens;
    for (int i : {0, 1, 2, 3}) {
      index = i;
      Show(s);
      screens.push_back(s.ScreenBitmap);
      finish();
    }
    return screens;
  };
  const auto [want, got] = InPlaceAndAhead(walk);
  EXPECT_EQ(got, want);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

namespace {

// A display that draws moving slides itself, or refuses to.
class FakePresenter : public MotionPresenter {
 public:
  explicit FakePresenter(bool accept) : accept_(accept) {}
  bool BeginMotion(const FrameBitmap& source, const ScreenPlace& place, const FrameBitmap* backdrop,
                   ColorRef background) override {
    ++begun;
    sourceSize = {source.Width, source.Height};
    this->place = place;
    hadBackdrop = backdrop != nullptr;
    this->background = background;
    return accept_;
  }
  void PresentMotionFrame(const FramingRect& framing) override { framings.push_back(framing); }
  void EndMotion() override { ++ended; }

  int begun = 0, ended = 0;
  std::pair<int, int> sourceSize;
  ScreenPlace place;
  bool hadBackdrop = false;
  ColorRef background = 0;
  std::vector<FramingRect> framings;

 private:
  bool accept_;
};

}  // namespace

// With a display that draws the motion itself, the show hands it the
// framing of each frame and draws nothing per frame; wherever the screen's
// pixels are needed (the next transition, a reader of ScreenBitmap) they
// are the frame the show would have drawn itself at that moment. A display
// that refuses gets every frame drawn and presented as without it.
TEST_F(ImageShowTest, AMovingSlideDrawnByTheDisplayJoinsTheNextSlideOnTheFrameOnScreen) {
  AddPatternPhoto("a.jpg", 0);
  AddPatternPhoto("b.jpg", 90);
  // The backdrop case uses a wider screen, so there is a band around the
  // picture for the backdrop to fill.
  struct Case {
    bool accept;
    bool backdrop;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "accept " << c.accept << " backdrop " << c.backdrop);
    const int screenWidth = c.backdrop ? 96 : 64;
    // Runs two moving slides joined by cross-fades, the first one's frames
    // drawn at times; keeps the frames presented on the surface.
    struct Run {
      std::vector<FrameBitmap> frames;
      std::size_t beforeMotion = 0;  // frames presented when the first slide begins to move
      std::size_t beforeSecond = 0;
      std::vector<FrameBitmap> screenAt;  // ScreenBitmap read after each motion frame
      MotionPath path;
    };
    const std::vector<std::int64_t> times{0, 700, 1300};
    auto run = [&](FakePresenter* presenter) {
      EventLog runLog;
      FakeSurface runSurface(runLog);
      FakeDialogs runDialogs(runLog);
      FakeClock runClock;
      ImageShow s(runSurface, runDialogs, runClock, exif);
      s.Settings = ImageShowSettings{screenWidth, 48, MakeColorRef(0, 0, 255), 1, true, {}};
      s.Settings.Motion.KenBurns = KenBurnsStrength::Lively;
      s.Settings.Motion.Backdrop = c.backdrop;
      s.Settings.MotionMs = 2000;
      s.Presenter = presenter;
      SeedRandom(5);
      Run r;
      EXPECT_TRUE(s.ShowSlide(SlideOfList(list, 0, FilterKind::None, TransitionKind::CrossFade, 0)));
      EXPECT_TRUE(s.MotionActive());
      r.path = s.CurrentMotion();
      r.beforeMotion = runSurface.frames.size();
      for (const std::int64_t t : times) {
        runClock.now = t;
        const std::size_t presented = runSurface.frames.size();
        s.DrawMotionFrame();
        if (presenter && c.accept) {
          EXPECT_EQ(runSurface.frames.size(), presented) << "no frame drawn for the display at " << t;
        }
        s.CatchUpScreen();
        r.screenAt.push_back(s.ScreenBitmap);
      }
      r.beforeSecond = runSurface.frames.size();
      runClock.now = 1500;  // the next slide comes later than the last frame drawn
      EXPECT_TRUE(s.ShowSlide(SlideOfList(list, 1, FilterKind::None, TransitionKind::CrossFade, 0)));
      r.frames = runSurface.frames;
      return r;
    };
    const Run reference = run(nullptr);
    FakePresenter presenter(c.accept);
    const Run drawn = run(&presenter);

    EXPECT_EQ(presenter.begun, 2);
    EXPECT_EQ(presenter.hadBackdrop, c.backdrop);
    EXPECT_EQ(presenter.background, MakeColorRef(0, 0, 255));
    EXPECT_EQ(drawn.path.Start, reference.path.Start);
    EXPECT_EQ(drawn.path.End, reference.path.End);
    EXPECT_EQ(drawn.screenAt, reference.screenAt) << "ScreenBitmap read is the frame of that moment";
    if (!c.accept) {
      EXPECT_TRUE(presenter.framings.empty());
      EXPECT_EQ(presenter.ended, 0);
      EXPECT_EQ(drawn.frames, reference.frames) << "a display that refuses changes nothing";
      continue;
    }
    EXPECT_EQ(presenter.ended, 1) << "the first slide ended when the second came";
    ASSERT_EQ(presenter.framings.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
      EXPECT_EQ(presenter.framings[i], FramingAt(drawn.path, times[i] / 2000.0)) << times[i];
    }
    // The 4:3 picture fills the height, centred across.
    EXPECT_EQ(presenter.place.Height, 48);
    EXPECT_NEAR(presenter.place.Width, 64, 1);
    EXPECT_EQ(presenter.place.Left, (screenWidth - presenter.place.Width) / 2);
    // Before the motion: the first slide's transition, the same frames;
    // then nothing is presented as an ordinary frame while it moves.
    ASSERT_EQ(drawn.beforeMotion, reference.beforeMotion);
    ASSERT_EQ(drawn.beforeSecond, drawn.beforeMotion);
    for (std::size_t i = 0; i < drawn.beforeMotion; ++i) EXPECT_EQ(drawn.frames[i], reference.frames[i]) << i;
    // At the joint the frame on screen is drawn and shown once as an
    // ordinary frame, then the transition runs as it does without the
    // display's help, from that frame.
    ASSERT_EQ(drawn.frames.size() - drawn.beforeSecond - 1, reference.frames.size() - reference.beforeSecond);
    EXPECT_EQ(drawn.frames[drawn.beforeSecond], reference.screenAt.back());
    EXPECT_EQ(drawn.frames[drawn.beforeSecond + 1], reference.frames[reference.beforeSecond])
        << "the transition starts from the last frame on screen";
    EXPECT_TRUE(std::equal(drawn.frames.begin() + drawn.beforeSecond + 1, drawn.frames.end(),
                           reference.frames.begin() + reference.beforeSecond));
  }
}

// A moving slide's picture is reduced ahead on the worker, with the filter
// when the plan names a repeatable one: the screens and the motion frames
// are those of reducing and filtering it at show time, turned photos and a
// plan that guessed the filter wrong included.
TEST_F(ImageShowAheadTest, AMovingPictureReducedAheadGivesTheFramesOfReducingItAtShowTime) {
  const int orientations[] = {1, 6, 1, 8, 1};
  for (int i = 0; i < 5; ++i) {
    const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
    ASSERT_TRUE(WriteFile(path, GradientJpeg(200 + 16 * i, 150, orientations[i])));
    list << path;
  }
  const FilterKind filters[] = {FilterKind::None, FilterKind::Sepia, FilterKind::Grayscale, FilterKind::None,
                                FilterKind::Sepia};
  // The plan of each slide's filter: right, wrong, right, not known yet.
  const std::optional<FilterKind> planned[] = {std::nullopt, FilterKind::Sepia, FilterKind::Sepia, FilterKind::None,
                                               std::nullopt};
  slideTransition = TransitionKind::CrossFade;
  planNext = [&] {
    const int next = index + 1;
    return PlannedSlide{PrefetchKey{folder, next}, next < list.size() ? list[next] : QString(), false,
                        next < 5 ? planned[next] : std::nullopt, slideTransition};
  };
  auto walk = [&](ImageShow& s, auto finish) {
    s.Settings.Motion.KenBurns = KenBurnsStrength::Lively;
    s.Settings.MotionMs = 1000;
    std::vector<FrameBitmap> frames;
    for (int i = 0; i < 5; ++i) {
      index = i;
      slideFilter = filters[i];
      clock.now = 10000 * i;
      SeedRandom(7 + i);
      Show(s);
      frames.push_back(s.ScreenBitmap);
      clock.now += 600;
      s.DrawMotionFrame();
      frames.push_back(s.ScreenBitmap);
      finish();
    }
    return frames;
  };
  const auto [want, got] = InPlaceAndAhead(walk);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_TRUE(got[k] == want[k]) << "slide " << k / 2 << (k % 2 ? ", a moving frame" : ", its first frame");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// With pairs on, the second photo of a pair is decoded on the worker once the
// first, decoded ahead, turns out to be a portrait: its turn takes that
// picture (the file replaced since is not read again) and shows the screen
// of decoding both at the turn.
TEST_F(ImageShowAheadTest, APairsSecondPhotoIsDecodedAheadWithTheFirst) {
  const int widths[] = {80, 30, 36, 80};
  for (int i = 0; i < 4; ++i) {
    const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
    ASSERT_TRUE(WriteFile(path, GradientJpeg(widths[i], 60)));
    list << path;
  }
  auto slideAt = [&](int i) {
    Slide slide = SlideOfList(list, i, FilterKind::None, TransitionKind::None, folder);
    if (i + 1 < list.size()) slide.PairFile = list[i + 1];
    return slide;
  };
  auto planAfter = [&](int i) {
    PlannedSlide plan = NextOfList(list, i, folder);
    if (i + 2 < list.size()) plan.PairFile = list[i + 2];
    return plan;
  };
  FakeSurface inPlaceSurface(log);
  ImageShow inPlace(inPlaceSurface, dialogs, clock, exif);
  inPlace.Settings = show.Settings;
  inPlace.Settings.Motion.PortraitPair = true;
  ASSERT_TRUE(inPlace.ShowSlide(slideAt(1)));
  ASSERT_TRUE(inPlace.ShowsPair());

  show.Settings.Motion.PortraitPair = true;
  ASSERT_TRUE(show.ShowSlide(slideAt(0)));
  EXPECT_FALSE(show.ShowsPair());  // a landscape is shown alone
  show.DecodeAhead(planAfter(0));
  FinishAhead();  // the first photo of the pair is back, its pair file queued
  FinishAhead();  // and back too
  ASSERT_TRUE(WriteFile(list[2], GradientJpeg(80, 60)));  // a landscape now: no pair if read again
  ASSERT_TRUE(show.ShowSlide(slideAt(1)));
  EXPECT_TRUE(show.ShowsPair());
  EXPECT_TRUE(show.ScreenBitmap == inPlace.ScreenBitmap);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}
