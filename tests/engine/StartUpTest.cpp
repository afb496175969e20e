/*
 * Tests the start-up pieces one at a time and then as a whole sequence. The pieces are
 * command-line parsing, captions, the auto-start decision, filling the slideshow catalogue,
 * choosing or migrating the first slideshow, and the window steps that RunStartUpSequence calls in
 * order. File cases run in a temporary program folder whose SlideShow subfolder holds one folder
 * per slideshow plus the catalogue file. Run mode comes from a Work.ini beside the program folder
 * or from mount-table text handed in.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/StartUp.h"
#include "library/SlideshowLibrary.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Records the window's steps of start-up in order.
class FakeStartUpWindow final : public StartUpWindow {
 public:
  void CreateWorkingObjects() override { steps.append("objects"); }
  void SetReady(bool ready) override { steps.append(ready ? "ready" : "not ready"); }
  void ApplyRunMode(const StartUpContext& context) override {
    steps.append("run mode");
    mode = context.RunMode.Mode;
  }
  void ArrangeOptionsPage() override { steps.append("options page"); }
  void BuildFilterTables() override { steps.append("filter tables"); }
  void CollapseAndPlace(RunMode) override { steps.append("place"); }
  void ShowProgramFolder(const QString& folder) override {
    steps.append("status");
    statusFolder = folder;
  }
  void ApplyCatalog(const CatalogFill& catalog) override {
    steps.append("catalog");
    hideTab = catalog.HideSlideshowTab;
    hideButtons = catalog.HideSlideshowButtons;
  }
  QStringList steps;
  RunMode mode = RunMode::Normal;
  QString statusFolder;
  // Copies of the catalogue's hide flags as the sequence passed them in.
  bool hideTab = false;
  bool hideButtons = false;
};

struct StartUpFixture : ::testing::Test {
  QTemporaryDir root;
  QString programFolder;
  FakeUserDialogs dialogs;
  std::unique_ptr<SlideshowLibrary> library;

  void SetUp() override {
    QDir().mkpath(root.path() + "/prog");
    // The trailing slash matters, since Folder() appends names to it directly.
    programFolder = root.path() + "/prog/";
    library = std::make_unique<SlideshowLibrary>(programFolder, dialogs);
  }
  QString Folder(const QString& name) const { return programFolder + "SlideShow/" + name + "/"; }
  void MakeSlideshows(const QStringList& names) {
    for (const QString& n : names) QDir().mkpath(Folder(n));
  }
  void WriteCatalog(const QStringList& names) {
    ASSERT_TRUE(WriteTextLines(programFolder + "SlideShow/SlideShow.dat", names));
  }
  void WriteAppIni(const QStringList& lines) { ASSERT_TRUE(WriteTextLines(programFolder + "App.ini", lines)); }
  // Two-line text in Linux mountinfo layout: the root filesystem, plus the temp root mounted
  // read-only as iso9660 from an optical drive.
  QString OpticalMount() const {
    return "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 11:0 / " + QDir(root.path()).canonicalPath() +
           " ro - iso9660 /dev/sr0 ro\n";
  }
};

TEST(CommandLine, OnlyAnExactAutostartSwitchCounts) {
  struct Case {
    QStringList args;
    bool autoStart, hasName;
    QString name;
  };
  // Only an exact, case-sensitive /autostart as the first argument counts. The argument after it
  // is the name, and any later ones are ignored.
  const std::vector<Case> cases = {
      {{}, false, false, ""},
      {{"/autostart"}, true, false, ""},
      {{"/autostart", "旅行"}, true, true, "旅行"},
      {{"/autostart", "旅行", "extra"}, true, true, "旅行"},
      {{"/AUTOSTART", "旅行"}, false, false, ""},
      {{"旅行", "/autostart"}, false, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.AutoStart, c.autoStart) << c.args.join(' ').toStdString();
    EXPECT_EQ(cl.HasSlideshowName, c.hasName) << c.args.join(' ').toStdString();
    EXPECT_EQ(cl.SlideshowName, c.name);
  }
}

TEST(CommandLine, FoldersAndPicturesAreTheirFoldersOnceInOrder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("a b/c");
  QDir(dir.path()).mkpath("d");
  QFile picture(dir.path() + "/d/x.jpg");
  ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
  picture.close();
  const QString a = dir.path() + "/a b/c", d = dir.path() + "/d";
  // A picture stands for its folder, and a trailing slash and a/../c resolve to the same folder.
  // Missing paths are dropped and repeats are kept once, which gives d, then a. A later /autostart
  // is not the switch.
  const CommandLine cl =
      ParseCommandLine({d + "/x.jpg", a + "/", dir.path() + "/missing", d, a + "/../c", "/autostart"});
  EXPECT_FALSE(cl.AutoStart);
  EXPECT_EQ(cl.PlayFolders, QStringList({d, a}));
  EXPECT_TRUE(ShouldPlayCommandLineFolders(cl, RunMode::Normal));
  EXPECT_TRUE(ShouldPlayCommandLineFolders(cl, RunMode::CdPlay));
  // Command-line folders are played in normal and CD play modes, but not while making a CD.
  EXPECT_FALSE(ShouldPlayCommandLineFolders(cl, RunMode::CdMaking));
  // The switch keeps its meaning: what follows it is a slideshow name.
  EXPECT_TRUE(ParseCommandLine({"/autostart", d}).PlayFolders.isEmpty());
  EXPECT_FALSE(ShouldPlayCommandLineFolders(ParseCommandLine({dir.path() + "/missing"}), RunMode::Normal));
}

// Each caption begins with a space. The CD modes append their mode text, and the slideshow name
// goes in brackets.
TEST(Captions, BasePerRunModeAndTheSlideshowName) {
  EXPECT_EQ(CaptionBase(RunMode::Normal), " Brinmora");
  EXPECT_EQ(CaptionBase(RunMode::CdMaking), " Brinmora - CD作成モード");
  EXPECT_EQ(CaptionBase(RunMode::CdPlay), " Brinmora - CD再生モード");
  EXPECT_EQ(SlideshowCaption(RunMode::CdMaking, "旅行"), " Brinmora - CD作成モード [旅行]");
  EXPECT_EQ(ProgramFolderStatusText("/opt/brinmora"), "プログラムの場所： /opt/brinmora");
}

TEST(AutoStart, SettingOrSwitchButNeverWhileMakingACd) {
  AppSettings on;
  on.AutoStart = true;
  const AppSettings off;
  const CommandLine sw = ParseCommandLine({"/autostart"});
  const CommandLine none;
  EXPECT_TRUE(ShouldAutoStart(on, none, RunMode::Normal));
  EXPECT_TRUE(ShouldAutoStart(off, sw, RunMode::Normal));
  EXPECT_TRUE(ShouldAutoStart(off, sw, RunMode::CdPlay));
  EXPECT_FALSE(ShouldAutoStart(off, none, RunMode::Normal));
  // CD making overrides both the setting and the switch.
  EXPECT_FALSE(ShouldAutoStart(on, sw, RunMode::CdMaking));
}

TEST_F(StartUpFixture, CatalogueKeepsListedNamesWhoseFoldersExist) {
  MakeSlideshows({"旅行", "家族", "unlisted"});
  WriteCatalog({"旅行", "gone", "家族", "旅行", "../prog", ""});
  const CatalogFill fill = FillSlideshowCatalog(programFolder, RunMode::Normal, "家族");
  // Listed names survive only if their folder exists, and repeats stay. gone, ../prog and the
  // empty line are dropped, and the unlisted folder is not added.
  EXPECT_EQ(fill.Names, (QStringList{"旅行", "家族", "旅行"}));
  EXPECT_EQ(fill.LastSlideShowName, "家族");
  EXPECT_FALSE(fill.HideSlideshowTab);
  EXPECT_FALSE(fill.HideSlideshowButtons);

  // A last name that is not listed falls back to the first listed name.
  EXPECT_EQ(FillSlideshowCatalog(programFolder, RunMode::Normal, "gone").LastSlideShowName, "旅行");
  MakeSlideshows({"Trip"});
  WriteCatalog({"旅行", "Trip"});
  // Matching ignores case but returns the listed spelling.
  EXPECT_EQ(FillSlideshowCatalog(programFolder, RunMode::Normal, "TRIP").LastSlideShowName, "Trip");

  WriteCatalog({});
  EXPECT_EQ(FillSlideshowCatalog(programFolder, RunMode::Normal, "gone").LastSlideShowName, "gone")
      << "an empty list keeps the name";
}

TEST_F(StartUpFixture, CdPlayUsesTheFirstNameAndHidesManagement) {
  MakeSlideshows({"a", "b"});
  WriteCatalog({"a"});
  CatalogFill one = FillSlideshowCatalog(programFolder, RunMode::CdPlay, "x");
  // CD play always takes the first listed name. A single name hides the slideshow tab; two or more
  // show the tab but hide its buttons.
  EXPECT_EQ(one.LastSlideShowName, "a");
  EXPECT_TRUE(one.HideSlideshowTab);
  EXPECT_FALSE(one.HideSlideshowButtons);
  WriteCatalog({"a", "b"});
  CatalogFill two = FillSlideshowCatalog(programFolder, RunMode::CdPlay, "b");
  EXPECT_EQ(two.LastSlideShowName, "a");
  EXPECT_FALSE(two.HideSlideshowTab);
  EXPECT_TRUE(two.HideSlideshowButtons);
}

TEST_F(StartUpFixture, AutostartWithANameLoadsItOnlyIfItsFolderExists) {
  MakeSlideshows({"旅行"});
  LoadStartUpSlideshow(*library, ParseCommandLine({"/autostart", "旅行"}), "0", "other");
  EXPECT_EQ(library->CurrentName(), "旅行");

  // A missing name, an empty one and names containing .. are all refused, and none of them creates
  // a folder.
  for (const char* name : {"gone", "", "..", "../prog/SlideShow/旅行"}) {
    SlideshowLibrary fresh(programFolder, dialogs);
    LoadStartUpSlideshow(fresh, ParseCommandLine({"/autostart", QString::fromUtf8(name)}), "1.3", "旅行");
    EXPECT_FALSE(fresh.HasCurrentSlideshow()) << name;
  }
  EXPECT_EQ(QDir(programFolder + "SlideShow").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"旅行"});
}

TEST_F(StartUpFixture, CurrentSettingsLoadTheLastNameEvenWithOldListsBeside) {
  MakeSlideshows({"旅行"});
  MakeFile(programFolder + "DIR.dat");
  LoadStartUpSlideshow(*library, ParseCommandLine({"/autostart"}), "1.3", "旅行");
  EXPECT_EQ(library->CurrentName(), "旅行");
  // With version 1.3 settings, the last name is loaded and the old DIR.dat beside them is left
  // where it is.
  EXPECT_TRUE(QFile::exists(programFolder + "DIR.dat"));
}

TEST_F(StartUpFixture, FirstStartWithoutOldListsMakesAnUntitledSlideshow) {
  // Version 0 with no old list files makes a new untitled slideshow on disk and no legacy folder.
  LoadStartUpSlideshow(*library, CommandLine(), "0", "");
  EXPECT_EQ(library->CurrentName(), "無題001");
  EXPECT_TRUE(QDir(Folder("無題001")).exists());
  EXPECT_FALSE(QDir(Folder("旧バージョンのスライドショー")).exists());
}

TEST_F(StartUpFixture, OlderSettingsMoveTheOldListsIntoALegacySlideshow) {
  MakeFile(programFolder + "DIR.dat", "dir");
  MakeFile(programFolder + "BGM.dat", "bgm");
  MakeFile(programFolder + "Slide.ini", "[Option]");
  // Version 1.2 with old lists moves DIR.dat and BGM.dat into the legacy-named slideshow and loads
  // it.
  LoadStartUpSlideshow(*library, CommandLine(), "1.2", "旅行");
  const QString legacy = Folder("旧バージョンのスライドショー");
  EXPECT_EQ(library->CurrentName(), "旧バージョンのスライドショー");
  EXPECT_EQ(FileBytes(legacy + "DIR.dat"), "dir");
  EXPECT_EQ(FileBytes(legacy + "BGM.dat"), "bgm");
  EXPECT_FALSE(QFile::exists(programFolder + "DIR.dat"));
  EXPECT_FALSE(QFile::exists(programFolder + "BGM.dat"));
  EXPECT_FALSE(QFile::exists(programFolder + "Slide.ini")) << "the old options file is deleted, not moved";
  EXPECT_FALSE(QFile::exists(legacy + "Slide.ini"));
}

// A single old list file is enough to trigger the move.
TEST_F(StartUpFixture, OnlyOneOldListIsEnoughToMigrate) {
  MakeFile(programFolder + "BGM.dat", "bgm");
  LoadStartUpSlideshow(*library, CommandLine(), "0", "");
  EXPECT_EQ(library->CurrentName(), "旧バージョンのスライドショー");
  EXPECT_EQ(FileBytes(Folder("旧バージョンのスライドショー") + "BGM.dat"), "bgm");
}

TEST_F(StartUpFixture, AnExistingLegacySlideshowIsNotOverwritten) {
  MakeFile(programFolder + "DIR.dat", "new");
  MakeFile(Folder("旧バージョンのスライドショー") + "DIR.dat", "kept");
  // When the legacy folder already exists nothing moves: both files keep their contents and an
  // untitled slideshow is loaded instead.
  LoadStartUpSlideshow(*library, CommandLine(), "0", "旅行");
  EXPECT_EQ(library->CurrentName(), "無題001");
  EXPECT_EQ(FileBytes(Folder("旧バージョンのスライドショー") + "DIR.dat"), "kept");
  EXPECT_EQ(FileBytes(programFolder + "DIR.dat"), "new");
}

TEST_F(StartUpFixture, AFailedMigrationLeavesTheOldListsAndLoadsAnUntitledSlideshow) {
  MakeFile(programFolder + "DIR.dat", "dir");
  // A plain file named SlideShow blocks creating the library folder, so the move cannot happen.
  MakeFile(programFolder + "SlideShow", "a file where the library folder should be");
  LoadStartUpSlideshow(*library, CommandLine(), "0", "");
  EXPECT_EQ(library->CurrentName(), "無題001");
  EXPECT_EQ(FileBytes(programFolder + "DIR.dat"), "dir");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << "a failed move is not reported";
}

TEST_F(StartUpFixture, SequenceRunsTheWindowStepsInOrder) {
  FakeStartUpWindow window;
  const StartUpContext context = RunStartUpSequence(window, *library, {}, QString());
  // CreateWorkingObjects comes first. Readiness is set false before the run mode is applied and
  // true only after placing, and status and catalogue follow.
  EXPECT_EQ(window.steps, (QStringList{"objects", "not ready", "run mode", "options page", "filter tables", "place",
                                       "ready", "status", "catalog"}));
  // The status folder is shown without its trailing slash.
  EXPECT_EQ(window.statusFolder, root.path() + "/prog");
  EXPECT_EQ(context.RunMode.Mode, RunMode::Normal);
  // Without App.ini the settings version reads as 0.
  EXPECT_EQ(context.Settings.Ver, "0");
  EXPECT_EQ(library->CurrentName(), "無題001");
  EXPECT_EQ(library->Catalog(), QStringList{"無題001"});
}

TEST_F(StartUpFixture, SequenceInAWorkFolderIsCdMaking) {
  ASSERT_TRUE(WriteTextLines(root.path() + "/Work.ini", {"[Work]", "ParentName=/opt/brinmora/brinmora"}));
  FakeStartUpWindow window;
  // Work.ini wins over the optical mount, and the /autostart switch is still refused in CD making.
  const StartUpContext context = RunStartUpSequence(window, *library, {"/autostart"}, OpticalMount());
  EXPECT_EQ(window.mode, RunMode::CdMaking);
  EXPECT_EQ(context.RunMode.ParentName, "/opt/brinmora/brinmora");
  EXPECT_EQ(library->Mode(), RunMode::CdMaking);
  EXPECT_FALSE(ShouldAutoStart(context.Settings, context.Arguments, context.RunMode.Mode));
}

TEST_F(StartUpFixture, SequenceOnADiscIsCdPlayAndWritesNothing) {
  MakeSlideshows({"a", "b"});
  WriteCatalog({"b", "a"});
  WriteAppIni({"[App]", "Ver=1.3", "[SlideShow]", "LastSlideShowName=a"});
  FakeStartUpWindow window;
  RunStartUpSequence(window, *library, {}, OpticalMount());
  EXPECT_EQ(window.mode, RunMode::CdPlay);
  // The first catalogue name b is loaded, not the last name a. Two names hide the buttons, and
  // Slide.ini is not written.
  EXPECT_EQ(library->CurrentName(), "b");
  EXPECT_TRUE(window.hideButtons);
  EXPECT_FALSE(QFile::exists(Folder("b") + "Slide.ini"));
}

TEST_F(StartUpFixture, CdPlayWithNoSlideshowsLoadsAnUntitledOneWithoutFolder) {
  FakeStartUpWindow window;
  RunStartUpSequence(window, *library, {}, OpticalMount());
  EXPECT_EQ(library->CurrentName(), "無題001");
  EXPECT_TRUE(window.hideTab);
  // With no slideshows the untitled one is loaded in memory only: no SlideShow folder is created
  // and the tab is hidden.
  EXPECT_FALSE(QDir(programFolder + "SlideShow").exists());
}

}  // namespace
