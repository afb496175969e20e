#include "display/FrameLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>
#include <thread>

namespace {

std::vector<std::vector<std::string>> Lines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    lines.push_back(fields);
  }
  return lines;
}

// Frames carry the kind set before them, steps their name and how long they
// ran; events past the buffer made at the start are counted, not stored.
TEST(FrameLog, RecordsFramesAndStepsInOrderAndCountsWhatDoesNotFit) {
  FrameLog log("unused", 4);
  log.Presented();
  log.SetKind(FrameKind::Transition);
  log.Presented();
  {
    const auto start = FrameLog::Steady::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    log.Step("fit", start);
  }
  log.SetKind(FrameKind::Motion);
  log.Presented();
  log.Presented();  // the fifth event: no room
  log.Presented();

  const auto lines = Lines(log.Text());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"frame", lines[0][1], "slide"}));
  EXPECT_EQ(lines[1][2], "transition");
  ASSERT_EQ(lines[2].size(), 4u);
  EXPECT_EQ(lines[2][0], "step");
  EXPECT_EQ(lines[2][3], "fit");
  EXPECT_GE(std::stod(lines[2][2]), 3.0);  // its duration in milliseconds
  EXPECT_EQ(lines[3][2], "motion");
  EXPECT_EQ(lines[4], (std::vector<std::string>{"dropped", "2"}));
  // Times count from the log's start and never run backwards.
  EXPECT_GE(std::stod(lines[0][1]), 0.0);
  EXPECT_LE(std::stod(lines[0][1]), std::stod(lines[1][1]));
  EXPECT_LE(std::stod(lines[2][1]) + std::stod(lines[2][2]), std::stod(lines[3][1]) + 0.001);
}

TEST(FrameLog, WritesTheFileWholeOrNotAtAll) {
  QTemporaryDir dir;
  const std::string file = QDir(dir.path()).filePath("frames.log").toStdString();
  FrameLog log(file, 8);
  log.Presented();
  ASSERT_TRUE(log.Write());
  log.Presented();
  ASSERT_TRUE(log.Write());  // replaces the first write
  QFile written(QString::fromStdString(file));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(), log.Text());
  EXPECT_EQ(Lines(log.Text()).size(), 2u);

  // A name taken by a folder cannot be replaced: Write says so, and the
  // partial file beside it is gone again.
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken/inside"));
  FrameLog refused(QDir(dir.path()).filePath("taken").toStdString(), 8);
  refused.Presented();
  EXPECT_FALSE(refused.Write());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"frames.log"});
}

}  // namespace
