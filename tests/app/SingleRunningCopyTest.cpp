// One running copy per program folder: a second start hands over to the
// first and ends without writing; a copy that died leaves no lock behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SingleInstance.h"

namespace {

// Reads a whole file for comparison. A file that cannot be opened yields a fixed marker, so a file
// missing both before and after still compares equal.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(SingleRunningCopy, ASecondStartHandsOverAndWritesNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString root = folder.path() + QStringLiteral("/");
  ProgramRun first(folder.path());
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(first.WaitUntilStarted());
  // The first copy has written its catalog by the time it is up.
  for (int i = 0; i < 100 && !QFileInfo::exists(root + "SlideShow/SlideShow.dat"); ++i) QThread::msleep(100);
  // The extra second lets the first copy finish any writes that follow the catalog, so the
  // snapshot below is not taken mid-write.
  QThread::sleep(1);
  const QByteArray catalog = Bytes(root + "SlideShow/SlideShow.dat");
  const QByteArray settings = Bytes(root + "App.ini");
  // Hidden entries are listed too, so a lock or scratch file left by the second start would change
  // this list.
  const QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

  ProgramRun second(folder.path());
  ASSERT_TRUE(second.Start({QStringLiteral("/autostart")}));
  // The 15-second bound turns a second copy that stays up into a failure, and its output is
  // printed to show why.
  ASSERT_TRUE(second.WaitForEnd(15000)) << second.Output().toStdString();
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(Bytes(root + "SlideShow/SlideShow.dat"), catalog);
  EXPECT_EQ(Bytes(root + "App.ini"), settings);
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

  // After a stop on SIGTERM the lock file must be gone, so an orderly shutdown removes it.
  ASSERT_TRUE(first.StopWith(SIGTERM)) << first.Output().toStdString();
  EXPECT_EQ(first.ExitCode(), 0);
  EXPECT_FALSE(QFileInfo::exists(SingleInstance::LockPath(root)));
}

TEST(SingleRunningCopy, ACopyThatDiedDoesNotBlockTheNextStart) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString root = folder.path() + QStringLiteral("/");
  {
    // The inner scope ends this run's handle before the next start, so only the stale lock file
    // links the two runs.
    ProgramRun killed(folder.path());
    ASSERT_TRUE(killed.Start());
    ASSERT_TRUE(killed.WaitUntilStarted());
    for (int i = 0; i < 100 && !QFileInfo::exists(SingleInstance::LockPath(root)); ++i) QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::LockPath(root)));
    ::kill(static_cast<pid_t>(killed.Pid()), SIGKILL);
    ASSERT_TRUE(killed.WaitForEnd(10000));
  }
  ASSERT_TRUE(QFileInfo::exists(SingleInstance::LockPath(root)));  // left behind by the killed copy

  ProgramRun next(folder.path());
  ASSERT_TRUE(next.Start());
  ASSERT_TRUE(next.WaitUntilStarted());
  // The pause gives the new copy time to meet the stale lock. Had it taken the lock as live, it
  // would have handed over and ended, and the check below would fail.
  QThread::sleep(2);
  EXPECT_TRUE(next.Running()) << next.Output().toStdString();
  ASSERT_TRUE(next.StopWith(SIGTERM)) << next.Output().toStdString();
  // After the whole sequence the settings file is readable and carries version 1.3.
  EXPECT_EQ(IniFile(root + QStringLiteral("App.ini")).ReadString("App", "Ver", ""), QStringLiteral("1.3"));
}

}  // namespace
