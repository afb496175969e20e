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

#include "ExportRig.h"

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

}  // namespace
