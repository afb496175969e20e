/*
 * Runs the real start-up sequence against a temporary program folder, then the close sequence, and
 * checks which files closing writes in each run mode. The fixture's Start produces the context
 * that CloseSequence needs, so each test that closes calls Start first. CloseHooks let a test
 * watch the slideshow stop and answer the CD finishing step. A Work.ini above the program folder
 * selects CD making, and mount-table text naming the temp root as a read-only disc selects CD
 * play.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "engine/StartUp.h"
#include "engine/StartUpClose.h"
#include "library/SlideshowLibrary.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Start-up window with empty bodies for readiness and run mode, for tests that check files rather
// than window steps.
class SilentWindow final : public StartUpWindow {
 public:
  void SetReady(bool) override {}
  void ApplyRunMode(const StartUpContext&) override {}
};

struct CloseFixture : ::testing::Test {
  QTemporaryDir root;
  QString programFolder;
  FakeUserDialogs dialogs;
  std::unique_ptr<SlideshowLibrary> library;
  StartUpContext context;

  void SetUp() override {
    QDir().mkpath(root.path() + "/prog");
    // Kept with a trailing slash, since the library and Folder() join names straight onto it.
    programFolder = root.path() + "/prog/";
    library = std::make_unique<SlideshowLibrary>(programFolder, dialogs);
  }
  void Start(const QStringList& args = {}, const QString& mountInfo = QString()) {
    SilentWindow window;
    context = RunStartUpSequence(window, *library, args, mountInfo);
  }
  QString Folder(const QString& name) const { return programFolder + "SlideShow/" + name + "/"; }
  // The listing is sorted by name and includes hidden entries, so any stray file fails an exact
  // comparison.
  QStringList Entries(const QString& folder) const {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
};


TEST_F(CloseFixture, FirstRunOnAnEmptyFolderLeavesTheExpectedFiles) {
  Start();
  QStringList order;
  // Reset so the hook can report how many message runs came before the stop: exactly one.
  dialogs.pendingMessageRuns = 0;
  CloseHooks hooks;
  hooks.StopSlideshowIfRunning = [&] {
    order.append(QString("stop after %1 message runs").arg(dialogs.pendingMessageRuns));
  };
  hooks.FinishCdMaking = [&] {
    order.append("finish");
    return true;
  };
  ASSERT_TRUE(CloseSequence(*library, context.Settings, dialogs, hooks));
  EXPECT_EQ(order, QStringList{"stop after 1 message runs"}) << "no CD finishing in the normal mode";

  EXPECT_EQ(Entries(programFolder), (QStringList{"App.ini", "SlideShow"}));
  EXPECT_EQ(Entries(programFolder + "SlideShow"), (QStringList{"SlideShow.dat", "無題001"}));
  EXPECT_EQ(Entries(Folder("無題001")), (QStringList{"BGM.dat", "DIR.dat", "Slide.ini"}));
  // The catalogue is compared byte for byte, which fixes both its encoding and its CRLF line end.
  EXPECT_EQ(FileBytes(programFolder + "SlideShow/SlideShow.dat"), QByteArray("\x96\xB3\x91\xE8" "001\r\n"));
  EXPECT_EQ(FileBytes(Folder("無題001") + "DIR.dat"), QByteArray());
  EXPECT_EQ(FileBytes(Folder("無題001") + "BGM.dat"), QByteArray());
  // A new slideshow's options file equals the stored default copy.
  EXPECT_EQ(FileBytes(Folder("無題001") + "Slide.ini"), FileBytes(SourceFile("tests/library/data/DefaultSlide.ini")));
  const IniFile app(programFolder + "App.ini");
  EXPECT_EQ(app.ReadString("App", "Ver", ""), "1.3");
  EXPECT_EQ(app.ReadString("SlideShow", "LastSlideShowName", ""), "無題001");
  EXPECT_TRUE(dialogs.errors.isEmpty());

  // The next start finds the same slideshow and no migration.
  SlideshowLibrary again(programFolder, dialogs);
  SilentWindow window;
  RunStartUpSequence(window, again, {}, QString());
  EXPECT_EQ(again.CurrentName(), "無題001");
  EXPECT_EQ(again.Catalog(), QStringList{"無題001"});
}

TEST_F(CloseFixture, SavesTheCatalogueInListOrderAndTheCurrentName) {
  for (const char* n : {"a", "b"}) QDir().mkpath(Folder(n));
  ASSERT_TRUE(WriteTextLines(programFolder + "SlideShow/SlideShow.dat", {"b", "gone", "a"}));
  ASSERT_TRUE(WriteTextLines(programFolder + "App.ini", {"[App]", "Ver=1.3", "[SlideShow]", "LastSlideShowName=a"}));
  Start();
  ASSERT_EQ(library->CurrentName(), "a");
  // Changed after start-up, so the close must write the value held in memory.
  context.Settings.WMPVol = 33;
  library->LoadSlideshow("b");
  ASSERT_TRUE(CloseSequence(*library, context.Settings, dialogs, {}));
  // gone has no folder and is dropped at start-up. The rest keep the file's list order, not the
  // order in which they were loaded.
  EXPECT_EQ(ReadTextLines(programFolder + "SlideShow/SlideShow.dat"), (QStringList{"b", "a"}));
  const IniFile app(programFolder + "App.ini");
  EXPECT_EQ(app.ReadString("SlideShow", "LastSlideShowName", ""), "b");
  EXPECT_EQ(app.ReadInteger("Env", "WMPVol", 0), 33);
}

TEST_F(CloseFixture, CdMakingClearsTheResumePointAndMayRefuseToClose) {
  // A Work.ini in the folder above the program folder puts start-up into CD making.
  ASSERT_TRUE(WriteTextLines(root.path() + "/Work.ini", {"[Work]", "ParentName=/opt/b/brinmora"}));
  Start();
  ASSERT_EQ(library->Mode(), RunMode::CdMaking);
  library->Options().LastPlayName = "/p/a.jpg";
  library->Options().LastPlayDir = "/p";
  library->Options().LastPlayBGM = "/m/s.mp3";
  const QString slideIni = library->CurrentSlideshowFolder() + "Slide.ini";

  CloseHooks refuse;
  refuse.FinishCdMaking = [] { return false; };
  // A refusing finish step makes the close fail before App.ini or Slide.ini is written.
  EXPECT_FALSE(CloseSequence(*library, context.Settings, dialogs, refuse));
  EXPECT_FALSE(QFile::exists(programFolder + "App.ini"));
  EXPECT_FALSE(QFile::exists(slideIni));

  library->Options().LastPlayDir = "/p";
  EXPECT_TRUE(CloseSequence(*library, context.Settings, dialogs, {})) << "no finishing step counts as done";
  const IniFile ini(slideIni);
  // The default x tells a missing key apart from one written empty; all three resume fields are
  // written empty.
  EXPECT_EQ(ini.ReadString("List", "LastPlayName", "x"), "");
  EXPECT_EQ(ini.ReadString("List", "LastPlayDir", "x"), "");
  EXPECT_EQ(ini.ReadString("List", "LastPlayBGM", "x"), "");
  EXPECT_TRUE(QFile::exists(programFolder + "App.ini"));
}

TEST_F(CloseFixture, CdPlayWritesNothing) {
  QDir().mkpath(Folder("a"));
  ASSERT_TRUE(WriteTextLines(programFolder + "SlideShow/SlideShow.dat", {"a"}));
  // Mount-table text in which the temp root is mounted read-only as udf, so start-up sees a disc.
  const QString disc = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 11:0 / " + QDir(root.path()).canonicalPath() +
                       " ro - udf /dev/sr0 ro\n";
  Start({}, disc);
  ASSERT_EQ(library->Mode(), RunMode::CdPlay);
  EXPECT_TRUE(CloseSequence(*library, context.Settings, dialogs, {}));
  // Only the SlideShow folder made by the test remains: there is no App.ini and no Slide.ini.
  EXPECT_EQ(Entries(programFolder), QStringList{"SlideShow"});
  EXPECT_EQ(Entries(Folder("a")), QStringList{});
}

TEST_F(CloseFixture, AutostartOfAMissingSlideshowSavesSettingsButNoSlideshow) {
  ASSERT_TRUE(WriteTextLines(programFolder + "App.ini", {"[App]", "Ver=1.3", "[SlideShow]", "LastSlideShowName=旅行"}));
  // The switch names a slideshow that has no folder, so none is loaded.
  Start({"/autostart", "gone"});
  ASSERT_FALSE(library->HasCurrentSlideshow());
  EXPECT_TRUE(CloseSequence(*library, context.Settings, dialogs, {}));
  // The previous last name survives, and no folder is created for the missing one.
  EXPECT_EQ(IniFile(programFolder + "App.ini").ReadString("SlideShow", "LastSlideShowName", ""), "旅行");
  EXPECT_FALSE(QDir(Folder("gone")).exists());
  EXPECT_EQ(Entries(programFolder + "SlideShow"), QStringList{"SlideShow.dat"});
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
