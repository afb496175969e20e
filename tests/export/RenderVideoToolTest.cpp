// brinmora-render video, run as a user runs it: a film with labels made
// without a window, and a stop by signal that leaves nothing behind.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>

#include "ExportRig.h"
#include "engine/FittedImage.h"
#include "image/DecodeImageFile.h"

namespace {

QString ToolPath() {
  // The tool lands in the same folder as this test program.
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).dir().filePath(QStringLiteral("brinmora-render"));
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// A program folder with one slideshow "film" of `pictures` pictures.
struct ToolRig {
  explicit ToolRig(int pictures) {
    const QString pics = dir.filePath("pics");
    QDir().mkpath(pics);
    for (int i = 0; i < pictures; ++i)
      WriteGradientJpeg(pics + QStringLiteral("/%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 320, 240, i);
    const QString show = dir.filePath("prog/SlideShow/film");
    QDir().mkpath(show);
    QDir().mkpath(dir.filePath("out"));
    WriteText(dir.filePath("prog/SlideShow/SlideShow.dat"), "film\r\n");
    WriteText(show + "/DIR.dat", "\"" + pics.toLocal8Bit() + "\",1\r\n");
  }
  QStringList Args(const QString& out) const {
    return {"video", "--program-folder", dir.filePath("prog"), "--slideshow", "film", "--size", "640x360", out};
  }
  QStringList OutFiles() const {
    return QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir;
};

class RenderVideoTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(ToolPath())) GTEST_SKIP() << "brinmora-render not built";
  }
};

TEST_F(RenderVideoTool, MakesAFilmWithLabels) {
  ToolRig rig(1);
  const QString out = rig.dir.filePath("out/film.mp4");
  QProcess p;
  p.start(ToolPath(), rig.Args(out) << "--labels");
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(rig.OutFiles(), QStringList{"film.mp4"});
  // A film without music is a video stream alone, and a whole one.
  const MediaFacts facts = Discover(out);
  ASSERT_TRUE(facts.ok) << facts.error;
  EXPECT_EQ(facts.videoStreams, 1);
  EXPECT_EQ(facts.audioStreams, 0);
  EXPECT_GT(facts.seconds, 7.0);
}

TEST_F(RenderVideoTool, AStopSignalRemovesTheUnfinishedFile) {
  ToolRig rig(20);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    QProcess p;
    p.start(ToolPath(), rig.Args(rig.dir.filePath("out/film.mp4")));
    ASSERT_TRUE(p.waitForStarted());
    // Once the hidden part file exists the export is under way.
    QElapsedTimer waited;
    waited.start();
    while (rig.OutFiles().isEmpty() && p.state() == QProcess::Running && waited.elapsed() < 60000) QThread::msleep(10);
    ASSERT_EQ(rig.OutFiles().size(), 1) << "signal " << signal;
    EXPECT_TRUE(rig.OutFiles()[0].endsWith(".part"));
    ::kill(static_cast<pid_t>(p.processId()), signal);
    ASSERT_TRUE(p.waitForFinished(30000)) << "signal " << signal;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "signal " << signal;
    EXPECT_EQ(p.exitCode(), 128 + signal);
    EXPECT_EQ(rig.OutFiles(), QStringList()) << "signal " << signal;
  }
}

// A slideshow whose only folder holds HEIC and WebP photos made by the real
// encoders: the film shows each photo, upright, for its second.
TEST_F(RenderVideoTool, AFolderOfHeicAndWebpBecomesAFilm) {
  struct Photo {
    const char* file;       // copied into the folder under this name, so they play in this order
    const char* source;     // in tests/image/data
    const char* reference;  // the reference decoder's pixels, as a PNG
  };
  const Photo photos[] = {
      {"1.heic", "photo.heic", "ref_heic.png"},
      {"2.heic", "irot6.heic", "ref_irot6.png"},  // turned by the container: 30 x 40
      {"3.webp", "photo.webp", "src.png"},
      {"4.webp", "lossy.webp", "ref_lossy_webp.png"},
  };
  const auto data = [](const char* name) { return SourceFile("tests/image/data/") + QString::fromUtf8(name); };
  QTemporaryDir dir;
  const QString pics = dir.filePath("pics");
  QDir().mkpath(pics);
  for (const Photo& p : photos) ASSERT_TRUE(QFile::copy(data(p.source), pics + "/" + p.file)) << p.source;
  const ColorRef white = MakeColorRef(255, 255, 255);  // a colour none of the photos holds
  {
    QuietDialogs dialogs;
    SlideshowLibrary library(dir.filePath("prog") + "/", dialogs);
    library.LoadSlideshow("film");
    SlideshowOptions& o = library.Options();
    o.Interval = 1;
    o.Unit = 0;
    o.ImgEffect = 0;
    o.SlideEffect = 0;
    o.BkColor = white;
    library.Folders() = {ListEntry{true, "pics", dir.path()}};
    ASSERT_TRUE(library.SaveSlideshow());
    ASSERT_TRUE(library.SaveCatalog());
  }
  const QString out = dir.filePath("film.mp4");
  QProcess p;
  p.start(ToolPath(), {"video", "--program-folder", dir.filePath("prog"), "--slideshow", "film", "--size", "320x180",
                       "--fps", "10", "--no-music", out});
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

  const MediaFacts facts = Discover(out);
  ASSERT_TRUE(facts.ok) << facts.error;
  EXPECT_EQ(facts.videoStreams, 1);
  EXPECT_EQ(facts.audioStreams, 0);
  EXPECT_EQ(facts.width, 320);
  EXPECT_EQ(facts.height, 180);
  EXPECT_NEAR(facts.seconds, 4.0, 0.1 + 0.001);  // four photos of a second each
  const ScreenLayout layout{320, 180, white, FilterKind::None};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(photos[i].file);
    FilterContext context;
    context.SlideshowRunning = true;
    FrameBitmap fitted = PrepareSlide(DecodeImageFile(data(photos[i].reference), DecodeOptions{}), 0, layout, context);
    FrameBitmap expected;
    ComposeScreen(expected, fitted, layout, context);
    const FrameBitmap decoded = DecodeFrameAt(out, i + 0.5);
    ASSERT_EQ(decoded.Width, 320);
    ASSERT_EQ(decoded.Height, 180);
    // Compared where the photo lies, however small it is shown.
    double sum = 0;
    long long bytes = 0;
    for (std::size_t b = 0; b + 2 < expected.Pixels.size(); b += 3) {
      if (expected.Pixels[b] == 255 && expected.Pixels[b + 1] == 255 && expected.Pixels[b + 2] == 255) continue;
      for (std::size_t c = b; c < b + 3; ++c) {
        const double d = static_cast<double>(decoded.Pixels[c]) - expected.Pixels[c];
        sum += d * d;
        ++bytes;
      }
    }
    ASSERT_GT(bytes, 0);
    const double psnr = 10.0 * std::log10(255.0 * 255.0 / std::max(sum / static_cast<double>(bytes), 1e-9));
    EXPECT_GT(psnr, 30.0);
  }
}

}  // namespace
