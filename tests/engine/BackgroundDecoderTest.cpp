#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "bitmap/ParallelRows.h"
#include "engine/BackgroundDecoder.h"
#include "image/DecodeImageFile.h"
#include "support/ImageFixtures.h"
#include "support/ManualPost.h"

namespace {

std::vector<std::uint8_t> Gradient(int width, int height) {
  std::vector<std::uint8_t> v;
  v.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      v.insert(v.end(), {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3), static_cast<std::uint8_t>(x ^ y)});
  return v;
}

class BackgroundDecoderTest : public ::testing::Test {
 protected:
  QString Jpeg(const QString& name, int width, int height) {
    const QString path = dir.filePath(name);
    WriteFile(path, MakeJpeg(width, height, JCS_RGB, Gradient(width, height), 90));
    return path;
  }
  QString File(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  // Runs handed-back work until a last small request has come back: every
  // request asked before it has then been finished and handed back too.
  void Drain() {
    bool back = false;
    DecodeRequest last = decoder.Start(Jpeg("last.jpg", 4, 4), {}, [&](DecodeResult) { back = true; });
    while (!back) post.WaitAndRun();
  }

  QTemporaryDir dir;
  ManualPost post;
  BackgroundDecoder decoder{post};
};

}  // namespace

TEST_F(BackgroundDecoderTest, HandsBackWhatTheDecoderGivesOnTheUiThread) {
  PngFixture png;
  png.width = 5;
  png.height = 3;
  png.colorType = 2;  // RGB
  for (int i = 0; i < 5 * 3 * 3; ++i) png.samples.push_back(static_cast<std::uint8_t>(i * 5));
  const struct {
    QString path;
  } cases[] = {
      {Jpeg("a.jpg", 61, 37)},
      {File("b.png", MakePng(png))},
      {File("broken.jpg", QByteArray("not a picture"))},
      {File("png-named.JPG", MakePng(png))},
      {File("unknown.tif", QByteArray("II*"))},
  };
  DecodeOptions options;
  options.Matte = MakeColorRef(1, 2, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    int calls = 0;
    std::thread::id ranOn;
    DecodeResult got;
    DecodeRequest request = decoder.Start(c.path, options, [&](DecodeResult r) {
      ++calls;
      ranOn = std::this_thread::get_id();
      got = std::move(r);
    });
    EXPECT_EQ(calls, 0);  // never before the user-interface thread runs it
    while (calls == 0) post.WaitAndRun();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(request.Active());
    try {
      const FrameBitmap want = DecodeImageFile(c.path, options);
      EXPECT_FALSE(got.Error.has_value());
      EXPECT_EQ(got.Picture, want);
    } catch (const ImageError& e) {
      ASSERT_TRUE(got.Error.has_value());
      EXPECT_EQ(got.Error->Message(), e.Message());
      EXPECT_TRUE(got.Picture.Empty());
    }
  }
}

TEST_F(BackgroundDecoderTest, NewestRequestWinsAndCancelledOnesStayQuiet) {
  const QString big = Jpeg("big.jpg", 1600, 1200);
  const QString small = Jpeg("small.jpg", 16, 12);
  std::vector<QString> handedBack;
  auto note = [&](const QString& name) { return [&handedBack, name](DecodeResult) { handedBack.push_back(name); }; };

  // Stepping quickly through a folder: each request replaces the one before.
  DecodeRequest preview = decoder.Start(big, {}, note("first"));
  preview = decoder.Start(big, {}, note("second"));
  preview = decoder.Start(small, {}, note("third"));
  DecodeRequest dropped = decoder.Start(small, {}, note("cancelled"));
  dropped.Cancel();
  {
    DecodeRequest outOfScope = decoder.Start(small, {}, note("destroyed"));
  }
  Drain();
  EXPECT_EQ(handedBack, (std::vector<QString>{"third"}));
}

TEST_F(BackgroundDecoderTest, WaitTakesTheResultInsteadOfTheHandBack) {
  const QString big = Jpeg("big.jpg", 1200, 900);
  const QString next = Jpeg("next.jpg", 40, 30);
  int handedBack = 0;
  DecodeRequest busy = decoder.Start(big, {}, [&](DecodeResult) { ++handedBack; });
  // Still queued behind the big file: decoded on this thread at once.
  DecodeRequest queued = decoder.Start(next, {}, [&](DecodeResult) { ++handedBack; });
  const DecodeResult r = queued.Wait();
  EXPECT_EQ(r.Picture, DecodeImageFile(next));
  EXPECT_FALSE(queued.Active());
  const DecodeResult r2 = busy.Wait();
  EXPECT_EQ(r2.Picture, DecodeImageFile(big));
  // Waiting again, or on nothing, gives nothing.
  EXPECT_TRUE(busy.Wait().Picture.Empty());
  EXPECT_TRUE(DecodeRequest().Wait().Picture.Empty());
  Drain();
  EXPECT_EQ(handedBack, 0);
}

TEST_F(BackgroundDecoderTest, PrepareRunsOnTheWorkerAndItsErrorNamesTheFile) {
  const QString path = Jpeg("a.jpg", 20, 10);
  std::thread::id preparedOn;
  DecodeResult got;
  bool back = false;
  DecodeRequest r = decoder.Start(
      path, {}, [&](DecodeResult result) { got = std::move(result), back = true; },
      [&](FrameBitmap& picture) {
        preparedOn = std::this_thread::get_id();
        picture.SetSize(picture.Width / 2, picture.Height / 2);
      });
  while (!back) post.WaitAndRun();
  EXPECT_NE(preparedOn, std::this_thread::get_id());
  EXPECT_EQ(got.Picture.Width, 10);

  back = false;
  r = decoder.Start(
      path, {}, [&](DecodeResult result) { got = std::move(result), back = true; },
      [](FrameBitmap&) { throw ImageError(QString(), QStringLiteral("縮小後の大きさが不正です。")); });
  while (!back) post.WaitAndRun();
  ASSERT_TRUE(got.Error.has_value());
  EXPECT_EQ(got.Error->File(), path);
  EXPECT_TRUE(got.Picture.Empty());
}

// A decoder that gives way to the window: its worker runs at a lower
// priority and its pixel loops stay on its own thread; an ordinary one's
// use the pool. The window's thread keeps its own priority.
TEST_F(BackgroundDecoderTest, AWorkerThatGivesWayRunsLowerAndKeepsItsRowsToItself) {
  const QString path = Jpeg("a.jpg", 20, 10);
  struct Seen {
    int nice = 0;
    bool rowsElsewhere = false;
  };
  auto prepareOn = [&](BackgroundDecoder& d) {
    Seen seen;
    bool back = false;
    DecodeRequest r = d.Start(
        path, {}, [&](DecodeResult) { back = true; },
        [&](FrameBitmap&) {
          seen.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
          const std::thread::id worker = std::this_thread::get_id();
          std::mutex m;
          ParallelRows(4096, 1, [&](int, int) {
            {
              std::lock_guard lock(m);
              if (std::this_thread::get_id() != worker) seen.rowsElsewhere = true;
            }
            // Long enough for the pool's thread to wake and take a band.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          });
        });
    while (!back) post.WaitAndRun();
    return seen;
  };
  const int ownNice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_TRUE(prepareOn(decoder).rowsElsewhere) << "an ordinary worker shares its rows";
  }
  BackgroundDecoder polite(post);
  polite.GiveWayToTheWindow();
  const Seen seen = prepareOn(polite);
  EXPECT_FALSE(seen.rowsElsewhere);
  EXPECT_EQ(seen.nice, std::min(ownNice + 10, 19));
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), ownNice);
}

TEST_F(BackgroundDecoderTest, ACancelledJpegStopsWithoutAPicture) {
  const QString path = Jpeg("a.jpg", 64, 64);
  std::atomic<bool> cancelled{true};
  DecodeOptions options;
  options.Cancelled = &cancelled;
  EXPECT_THROW(DecodeImageFile(path, options), ImageError);
  cancelled = false;
  EXPECT_EQ(DecodeImageFile(path, options), DecodeImageFile(path));
}

TEST(BackgroundDecoderShutdown, DestroyingItWithWorkInFlightDropsTheWork) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big.jpg");
  WriteFile(big, MakeJpeg(2000, 1500, JCS_RGB, Gradient(2000, 1500), 95));
  ManualPost post;
  int handedBack = 0;
  std::vector<DecodeRequest> requests;
  {
    BackgroundDecoder decoder(post);
    for (int i = 0; i < 4; ++i) requests.push_back(decoder.Start(big, {}, [&](DecodeResult) { ++handedBack; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }  // the exit: a decode is in flight or done, the rest are queued
  post.RunPosted();
  EXPECT_EQ(handedBack, 0);
  for (DecodeRequest& r : requests) EXPECT_FALSE(r.Active());
}

// A file that never answers (a network share gone silent): the decode blocks
// until the test lets it go. The wait gives up after its bound, the next
// file is decoded by a fresh worker meanwhile, and destroying the decoder
// does not wait for the blocked read.
TEST(BackgroundDecoderStuckRead, WaitForGivesUpAndAFreshWorkerTakesTheQueue) {
  QTemporaryDir dir;
  const QString good = dir.filePath("good.jpg");
  WriteFile(good, MakeJpeg(8, 6, JCS_RGB, Gradient(8, 6), 90));
  const QString silent = dir.filePath("silent.jpg");

  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> blocked{0};
    std::atomic<int> released{0};
  };
  auto gate = std::make_shared<Gate>();
  auto decode = [gate](const QString& path, const DecodeOptions& options) {
    if (path.endsWith(QLatin1String("silent.jpg"))) {
      ++gate->blocked;
      std::unique_lock lock(gate->mutex);
      gate->opened.wait(lock, [&] { return gate->open; });
      ++gate->released;
      throw ImageError(path, QStringLiteral("late"));
    }
    return DecodeImageFile(path, options);
  };

  ManualPost post;
  int handedBack = 0;
  {
    auto owned = std::make_unique<BackgroundDecoder>(post, decode);
    BackgroundDecoder& decoder = *owned;
    DecodeRequest stuck = decoder.Start(silent, {}, [&](DecodeResult) { ++handedBack; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(stuck.WaitFor(std::chrono::milliseconds(300)).has_value());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(stuck.Active());
    EXPECT_EQ(gate->blocked.load(), 1);

    // The worker is still blocked; the next file comes from a fresh one.
    DecodeRequest next = decoder.Start(good, {}, [&](DecodeResult) { ++handedBack; });
    const std::optional<DecodeResult> picture = next.WaitFor(std::chrono::seconds(60));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Picture, DecodeImageFile(good));

    // A second silent file is given up the same way, with the first still stuck.
    DecodeRequest stuckAgain = decoder.Start(silent, {}, [&](DecodeResult) { ++handedBack; });
    EXPECT_FALSE(stuckAgain.WaitFor(std::chrono::milliseconds(200)).has_value());
    // The decoder goes with two workers blocked: it does not wait for them.
    const auto closing = std::chrono::steady_clock::now();
    owned.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(2));
  }
  post.RunPosted();
  EXPECT_EQ(handedBack, 0);

  // Let the blocked reads return; the workers end without handing anything back.
  {
    std::lock_guard lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (gate->released.load() < gate->blocked.load() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(post.RunPosted(), 0);
}
