// The program ended by the desktop's termination signals in the states that
// used to keep it running: a message box open during a show, photo and music
// folders holding things that are not plain files, CD-making mode. It must
// end within a few seconds, save what the normal close saves and hold
// bounded memory meanwhile.
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray Cp932Lines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += EncodeCp932(line) + "\r\n";
  return bytes;
}

void SavePhoto(const QString& path, int shade) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(shade, 90, 200));
  ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}

// A library with one slideshow "旅行" playing photos, and its music rows.
void MakeLibrary(const QString& root, const QString& photos, const QStringList& musicRows, int interval) {
  WriteBytes(root + "App.ini", Cp932Lines({"[App]", "Ver=1.3", "[SlideShow]", "LastSlideShowName=旅行"}));
  WriteBytes(root + "SlideShow/SlideShow.dat", Cp932Lines({"旅行"}));
  const QString slideshow = root + QStringLiteral("SlideShow/旅行/");
  WriteBytes(slideshow + "DIR.dat", Cp932Lines({photos + ",1"}));
  WriteBytes(slideshow + "BGM.dat", Cp932Lines(musicRows));
  WriteBytes(slideshow + "Slide.ini",
             Cp932Lines({"[Option]", QStringLiteral("Interval=%1").arg(interval), "ImgEffect=なし", "SlideEffect=なし",
                         musicRows.isEmpty() ? "UseBGM=0" : "UseBGM=1"}));
}

// Sends sig and measures how long the program takes to end.
qint64 EndWith(ProgramRun& run, int sig) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(run.StopWith(sig)) << run.Output().toStdString();
  return clock.elapsed();
}

class EndsWithABoxOpen : public testing::TestWithParam<int> {};

// The first picture of an automatic start is damaged: its box is open when
// the signal comes, and the show is stalled behind it.
TEST_P(EndsWithABoxOpen, TheBoxIsDismissedAndEverythingSaved) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString root = folder.path() + QStringLiteral("/");
  const QString photos = root + QStringLiteral("photos");
  QDir().mkpath(photos);
  WriteBytes(photos + "/0.jpg", QByteArray("\xFF\xD8\xFF\xE0 truncated", 15));
  SavePhoto(photos + "/1.jpg", 40);
  MakeLibrary(root, photos, {}, 1);

  ProgramRun run(folder.path());
  ASSERT_TRUE(run.Start({QStringLiteral("/autostart"), QStringLiteral("旅行")}));
  ASSERT_TRUE(run.WaitUntilStarted());
  QThread::sleep(3);  // the box is up
  ASSERT_TRUE(run.Running());
  EXPECT_LT(EndWith(run, GetParam()), 10000);
  EXPECT_EQ(run.ExitCode(), 0);
  const IniFile app(root + QStringLiteral("App.ini"));
  EXPECT_EQ(app.ReadString("SlideShow", "LastSlideShowName", ""), QStringLiteral("旅行"));
  EXPECT_EQ(Bytes(root + "SlideShow/旅行/DIR.dat"), Cp932Lines({photos + ",1"}));
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EndsWithABoxOpen, testing::Values(SIGTERM, SIGINT, SIGHUP));

// A photo folder and a music list full of things that are not plain files:
// a FIFO named like a picture and first in the music list, links to
// /dev/zero and /dev/urandom, an empty file, a folder named like a picture,
// a Mac's "._" companion. Nothing blocks, memory stays small, and a signal
// ends the program.
TEST(EndsWithHostileFiles, NothingBlocksOrGrowsAndASignalEndsIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString root = folder.path() + QStringLiteral("/");
  const QString photos = root + QStringLiteral("photos");
  const QString music = root + QStringLiteral("music");
  QDir().mkpath(photos);
  QDir().mkpath(music);
  const auto bytes = [](const QString& p) { return QFile::encodeName(p); };
  ASSERT_EQ(::mkfifo(bytes(photos + "/01.jpg").constData(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", bytes(photos + "/02.jpg").constData()), 0);
  ASSERT_EQ(::symlink("/dev/urandom", bytes(photos + "/03.png").constData()), 0);
  WriteBytes(photos + "/04.jpg", {});
  QDir().mkpath(photos + "/05.jpg");
  WriteBytes(photos + "/._06.jpg", QByteArray(4096, '\0'));
  SavePhoto(photos + "/07.jpg", 90);
  ASSERT_EQ(::mkfifo(bytes(music + "/01.mp3").constData(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", bytes(music + "/02.mp3").constData()), 0);
  MakeLibrary(root, photos, {"\"" + music + "/01.mp3\",1", "\"" + music + "/02.mp3\",1"}, 1);

  ProgramRun run(folder.path());
  ASSERT_TRUE(run.Start({QStringLiteral("/autostart"), QStringLiteral("旅行")}));
  ASSERT_TRUE(run.WaitUntilStarted());
  QThread::sleep(6);
  ASSERT_TRUE(run.Running());
  const qint64 peak = run.PeakMemoryKiB();
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 600 * 1024) << "peak memory " << peak << " KiB";
  EXPECT_LT(EndWith(run, SIGTERM), 10000);
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(Bytes(root + "SlideShow/旅行/DIR.dat"), Cp932Lines({photos + ",1"}));
}

// CD-making mode, idle: the signal ends the program without the closing
// questions, and the lists are saved for the next start to finish the CD.
TEST(EndsInCdMakingMode, IdleWithoutTheClosingQuestions) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString work = folder.path() + QStringLiteral("/");
  WriteBytes(work + "Work.ini", Cp932Lines({"[Work]", "ParentName=/nowhere/brinmora"}));
  const QString cd = work + QStringLiteral("CD");
  QDir().mkpath(cd);
  const QString photos = work + QStringLiteral("photos");
  QDir().mkpath(photos);
  SavePhoto(photos + "/1.jpg", 10);
  MakeLibrary(cd + "/", photos, {}, 8);

  ProgramRun run(cd);
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.WaitUntilStarted());
  QThread::sleep(2);
  ASSERT_TRUE(run.Running());
  EXPECT_LT(EndWith(run, SIGTERM), 10000);
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(Bytes(cd + "/SlideShow/旅行/DIR.dat"), Cp932Lines({photos + ",1"}));
  EXPECT_EQ(IniFile(cd + "/App.ini").ReadString("SlideShow", "LastSlideShowName", ""), QStringLiteral("旅行"));
}

}  // namespace
