/*
 * Reads and writes App.ini in a temporary program folder. Reading gives the default for any
 * missing or unusable value, clamps the volume to 0..100, keeps the remote port only within
 * 0..65535, and takes recent work folders from numbered keys up to the first missing one. Writing
 * produces a fixed layout with all ten work slots. A failed write reports one error and leaves the
 * old file as it was.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/AppSettings.h"
#include "platform/ScopedFileSizeLimit.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

struct AppSettingsFixture : ::testing::Test {
  QTemporaryDir dir;
  // dir is declared first, so it already exists when programFolder is built from its path.
  QString programFolder = dir.path() + "/";
  FakeUserDialogs dialogs;
  void WriteAppIni(const QStringList& lines) { ASSERT_TRUE(WriteTextLines(programFolder + "App.ini", lines)); }
};

TEST_F(AppSettingsFixture, MissingFileGivesEveryDefault) {
  const AppSettings s = ReadAppSettings(programFolder);
  EXPECT_EQ(s.Ver, "0");
  EXPECT_FALSE(s.AutoStart);
  EXPECT_TRUE(s.NoSaver);
  EXPECT_EQ(s.WMPVol, 50);
  EXPECT_EQ(s.QuilletDir, "");
  EXPECT_TRUE(s.RecentWorkFolders.isEmpty());
  EXPECT_EQ(s.LastSlideShowName, "");
  EXPECT_FALSE(s.RemotePage);
  EXPECT_EQ(s.RemotePort, 0);
}

TEST_F(AppSettingsFixture, ReadsEveryKeyAndClampsTheVolume) {
  QDir().mkpath(programFolder + "w1");
  QDir().mkpath(programFolder + "w2");
  QDir().mkpath(programFolder + "w4");
  // Key 4 is missing, so 5= is never read even though w4 exists. The folder named by 2= was never
  // made.
  WriteAppIni({"[App]", "Ver=1.3", "[Option]", "AutoStart=1", "NoSaver=0", "[Env]", "WMPVol=150", "[Import]",
               "QuilletDir=/opt/Tavenor/Quillet", "[Work]", "1=" + programFolder + "w1", "2=" + programFolder + "gone",
               "3=" + programFolder + "w2", "5=" + programFolder + "w4", "[SlideShow]", "LastSlideShowName=旅行"});
  const AppSettings s = ReadAppSettings(programFolder);
  EXPECT_EQ(s.Ver, "1.3");
  EXPECT_TRUE(s.AutoStart);
  EXPECT_FALSE(s.NoSaver);
  // 150 lies above the range and is clamped to 100.
  EXPECT_EQ(s.WMPVol, 100);
  EXPECT_EQ(s.QuilletDir, "/opt/Tavenor/Quillet");
  // Reading stops at the first empty key (4); a folder that is gone is dropped.
  EXPECT_EQ(s.RecentWorkFolders, (QStringList{programFolder + "w1", programFolder + "w2"}));
  EXPECT_EQ(s.LastSlideShowName, "旅行");

  // A volume below the range clamps to 0, while text that is not a number gives the default, 50.
  WriteAppIni({"[Env]", "WMPVol=-5"});
  EXPECT_EQ(ReadAppSettings(programFolder).WMPVol, 0);
  WriteAppIni({"[Env]", "WMPVol=loud"});
  EXPECT_EQ(ReadAppSettings(programFolder).WMPVol, 50);
}

TEST_F(AppSettingsFixture, RemotePageKeysReadWithTheirPortInRange) {
  const struct {
    const char* port;
    int expected;
  } cases[] = {{"8080", 8080}, {"0", 0}, {"65535", 65535}, {"65536", 0}, {"-1", 0}, {"web", 0}};
  for (const auto& c : cases) {
    WriteAppIni({"[Remote]", "RemotePage=1", QStringLiteral("RemotePort=") + c.port});
    const AppSettings s = ReadAppSettings(programFolder);
    EXPECT_TRUE(s.RemotePage);
    EXPECT_EQ(s.RemotePort, c.expected) << c.port;
  }
}

TEST_F(AppSettingsFixture, MalformedFileFallsBackToDefaults) {
  // The explicit length keeps the leading zero byte in the array. None of the file's keys are
  // taken, so every checked value stays at its default.
  MakeFile(programFolder + "App.ini", QByteArray("\x00\xFF\x81[App\r\nVer\r\n=1.3\r\n[Option]AutoStart=1\n\x82", 40));
  const AppSettings s = ReadAppSettings(programFolder);
  EXPECT_EQ(s.Ver, "0");
  EXPECT_FALSE(s.AutoStart);
  EXPECT_EQ(s.WMPVol, 50);
}

TEST_F(AppSettingsFixture, WritesEveryKeyAndExactlyTenWorkFolders) {
  AppSettings s;
  s.Ver = "1.3";
  s.WMPVol = 70;
  s.RecentWorkFolders = {"/w/one", "/w/two"};
  s.LastSlideShowName = "旅行";
  // Fields left unset are written with their defaults. The two work folders fill slots 1 and 2,
  // and slots 3 to 10 are written empty.
  ASSERT_TRUE(WriteAppSettings(programFolder, s, dialogs));
  const std::optional<QStringList> lines = ReadTextLines(programFolder + "App.ini");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (QStringList{"[App]", "Ver=1.3", "[Option]", "AutoStart=0", "NoSaver=1", "[Env]", "WMPVol=70",
                                 "[Import]", "QuilletDir=", "[Work]", "1=/w/one", "2=/w/two", "3=", "4=", "5=", "6=",
                                 "7=", "8=", "9=", "10=", "[SlideShow]", "LastSlideShowName=旅行",
                                 "[Remote]", "RemotePage=0", "RemotePort=0"}));
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(AppSettingsFixture, FailedWriteIsReportedAndKeepsTheOldFile) {
  WriteAppIni({"[App]", "Ver=1.2"});
  const QByteArray before = FileBytes(programFolder + "App.ini");
  AppSettings s;
  {
    // Inside this scope the write is expected to fail, and one error naming App.ini must be shown.
    ScopedFileSizeLimit full;
    EXPECT_FALSE(WriteAppSettings(programFolder, s, dialogs));
  }
  // The old bytes are unchanged, so the failed write neither truncated nor replaced the file.
  EXPECT_EQ(FileBytes(programFolder + "App.ini"), before);
  EXPECT_EQ(dialogs.errors, QStringList{programFolder + "App.ini に書き込めません"});
}

TEST(SettingsVersion, OlderMeansLowerInPlainCharacterOrder) {
  // Older means below "1.3" in plain character order. "1.10" and "1.29" are older because their
  // third characters sort before '3', and the empty string is older too. "1.30", "2" and "a" are
  // not.
  for (const char* v : {"0", "", "1.2", "1.10", "1.29", "0.9"}) EXPECT_TRUE(IsOlderSettingsVersion(v)) << v;
  for (const char* v : {"1.3", "1.30", "1.4", "2", "a"}) EXPECT_FALSE(IsOlderSettingsVersion(v)) << v;
}

}  // namespace
