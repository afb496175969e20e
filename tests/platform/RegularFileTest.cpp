// Reading a file as a picture or a song is read: things that are not regular
// files are refused at once (never waiting for a FIFO's writer, never
// reading a device without end), and reads stop at the size of the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNameBytes.h"
#include "platform/RegularFile.h"

namespace {

TEST(RegularFile, OnlyRegularFilesOpenAndNothingBlocks) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("01.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  const QString zero = dir.filePath("zero.jpg");
  ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
  const QString folder = dir.filePath("folder.jpg");
  ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
  const QString empty = dir.filePath("empty.jpg");
  QFile(empty).open(QIODevice::WriteOnly);
  const QString big = dir.filePath("big.png");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(5000));
  }

  const struct {
    QString path;
    std::int64_t cap;
    FileReadProblem problem;
    std::int64_t bytes;
  } cases[] = {
      {fifo, -1, FileReadProblem::NotRegular, 0},
      {zero, -1, FileReadProblem::NotRegular, 0},
      {"/dev/urandom", -1, FileReadProblem::NotRegular, 0},
      {folder, -1, FileReadProblem::NotRegular, 0},
      {dir.filePath("missing.jpg"), -1, FileReadProblem::Missing, 0},
      {empty, -1, FileReadProblem::None, 0},
      {big, 4999, FileReadProblem::TooLarge, 0},
      {big, 5000, FileReadProblem::None, 5000},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const auto& c : cases) {
    RegularFile file = RegularFile::Open(c.path, c.cap);
    EXPECT_EQ(file.Problem(), c.problem) << c.path.toStdString();
    EXPECT_EQ(file.IsOpen(), c.problem == FileReadProblem::None) << c.path.toStdString();
    EXPECT_EQ(file.ReadAll().size(), c.bytes) << c.path.toStdString();
    EXPECT_EQ(IsRegularFile(c.path), c.problem == FileReadProblem::None || c.problem == FileReadProblem::TooLarge)
        << c.path.toStdString();
  }
  // Nothing above waited on anything (a blocked open would never return).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RegularFile, ReadsStopAtTheSizeOfTheOpenAndNamesAreBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray name = dir.path().toUtf8() + "/\x93\xFA\x96\x7B.jpg";
  {
    FILE* out = ::fopen(name.constData(), "wb");
    ASSERT_NE(out, nullptr);
    ::fputs("0123456789", out);
    ::fclose(out);
  }
  RegularFile file = RegularFile::Open(DecodeFileName(name));
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 10);
  // The file grows after the open; the reader keeps to the size it saw.
  FILE* more = ::fopen(name.constData(), "ab");
  ::fputs("abcdef", more);
  ::fclose(more);
  EXPECT_EQ(file.ReadAll(), QByteArray("0123456789"));
  EXPECT_EQ(file.ReadAt(8, 100), QByteArray("89"));
  EXPECT_EQ(file.ReadAt(10, 5), QByteArray());
  EXPECT_EQ(file.ReadAt(-1, 5), QByteArray());
}

}  // namespace
