// Creating a CD work folder from a real program folder, and switching
// between the parent program and its work copies.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "cdmaking/CdMakingTexts.h"
#include "cdmaking/FakeShellLauncher.h"
#include "cdmaking/WorkFolder.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/ProgressWindow.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Each slideshow file holds its slideshow name followed by its file name, so every copy can be
// traced to its source. saves counts calls to the save hook.
struct WorkFolderFixture : ::testing::Test {
  QTemporaryDir dir;
  QString root = dir.path() + "/";
  QString program = root + "prog/";
  FakeUserDialogs dialogs;
  int saves = 0;
  WorkFolderSource source;

  void SetUp() override {
    MakeFile(program + "brinmora", "ELF");
    // The owner execute bit is set so the test can check that the copy stays executable.
    QFile::setPermissions(program + "brinmora", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ExeOther);
    MakeFile(program + "ReadMe.txt", "readme");
    MakeFile(program + "App.ini", "[App]\r\nVer=1.3\r\n");
    for (const char* name : {"春", "夏", "秋"}) {
      for (const char* file : {"DIR.dat", "BGM.dat", "Slide.ini"})
        MakeFile(program + "SlideShow/" + name + "/" + file, QByteArray(name) + file);
    }
    source.ProgramFolder = program;
    source.ProgramFilePath = program + "brinmora";
    source.SaveCurrentSlideshowAndSettings = [this] { ++saves; };
  }

  // Lists every file below work, hidden ones included, as relative paths. Sorting keeps the
  // comparison free of directory order. work must end in a slash so that mid drops the separator.
  QStringList CdFiles(const QString& work) {
    QStringList files;
    QDirIterator it(work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(it.next().mid(work.size()));
    files.sort();
    return files;
  }
};

TEST_F(WorkFolderFixture, EmptyFieldsAreRefusedWithTheirMessage) {
  struct Case {
    QString location, name, message;
  };
  // Fields of spaces only count as empty. A missing name, a missing location, or both, each give
  // one message of their own.
  const Case cases[] = {{root, "", "フォルダ名が空欄です。"},
                        {"", "CD1", "作成場所が空欄です。"},
                        {"", "", "作成場所とフォルダ名が空欄です。"},
                        {"  ", " ", "作成場所とフォルダ名が空欄です。"}};
  for (const Case& c : cases) {
    dialogs.informations.clear();
    EXPECT_EQ(CreateWorkFolder({c.location, c.name, false, {}}, source, dialogs, nullptr),
              WorkFolderOutcome::FieldsMissing);
    EXPECT_EQ(dialogs.informations, QStringList({c.message}));
  }
  // The join uses exactly one slash whether or not the location already ends in one.
  EXPECT_EQ(WorkFolderPath("/a/b", "W"), "/a/b/W");
  EXPECT_EQ(WorkFolderPath("/a/b/", "W"), "/a/b/W");
}

TEST_F(WorkFolderFixture, TwoOfThreeSlideshowsAreTakenOverInListOrder) {
  QString work;
  // With take-over on, only 春 and 秋 are copied, and the save hook runs once. The settings and the
  // catalog come along. The catalog keeps the given order, CP932-encoded with CRLF line ends.
  ASSERT_EQ(CreateWorkFolder({root + "works/", "旅のCD", true, {"春", "秋"}}, source, dialogs, &work),
            WorkFolderOutcome::Created);
  EXPECT_EQ(work, root + "works/旅のCD");
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(dialogs.informations.isEmpty());
  EXPECT_EQ(CdFiles(work + "/"),
            QStringList({"CD/App.ini", "CD/ReadMe.txt", "CD/SlideShow/SlideShow.dat", "CD/SlideShow/春/BGM.dat",
                         "CD/SlideShow/春/DIR.dat", "CD/SlideShow/春/Slide.ini", "CD/SlideShow/秋/BGM.dat",
                         "CD/SlideShow/秋/DIR.dat", "CD/SlideShow/秋/Slide.ini", "CD/brinmora", "Work.ini"}));
  EXPECT_EQ(FileBytes(work + "/CD/SlideShow/SlideShow.dat"), EncodeCp932("春") + "\r\n" + EncodeCp932("秋") + "\r\n");
  EXPECT_EQ(FileBytes(work + "/CD/SlideShow/秋/DIR.dat"), QByteArray("秋DIR.dat"));
  EXPECT_TRUE(QFileInfo(work + "/CD/brinmora").isExecutable());
  // Work.ini records the full path of the parent program file, the path the CD finishing step
  // reads back.
  EXPECT_EQ(IniFile(work + "/Work.ini").ReadString("Work", "ParentName", ""), program + "brinmora");

  // The same folder again is refused.
  EXPECT_EQ(CreateWorkFolder({root + "works", "旅のCD", true, {"春"}}, source, dialogs, &work),
            WorkFolderOutcome::FolderExists);
  EXPECT_EQ(dialogs.informations.last(),
            "' " + root + "works/旅のCD '\r\r上記のフォルダ名はすでに存在しているため作成できません。");
}

TEST_F(WorkFolderFixture, WithoutSlideshowsTheCopyHoldsOnlyTheProgram) {
  QString work;
  // Without take-over the list given is ignored. No settings, slideshows or catalog are copied,
  // and nothing is saved first.
  ASSERT_EQ(CreateWorkFolder({root, "W", false, {"春"}}, source, dialogs, &work), WorkFolderOutcome::Created);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(CdFiles(work + "/"), QStringList({"CD/ReadMe.txt", "CD/brinmora", "Work.ini"}));
}

TEST_F(WorkFolderFixture, NoCheckedSlideshowMakesNothingSoTheNextTryWithTheSameNameWorks) {
  // Take-over with an empty list stops before any folder is made, so the same name works on the
  // next try.
  EXPECT_EQ(CreateWorkFolder({root, "W", true, {}}, source, dialogs, nullptr), WorkFolderOutcome::Stopped);
  EXPECT_EQ(dialogs.informations, QStringList({"利用するスライドショーにチェックを入れてください。"}));
  EXPECT_FALSE(QFileInfo::exists(root + "W"));
  EXPECT_EQ(saves, 0);

  dialogs.informations.clear();
  EXPECT_EQ(CreateWorkFolder({root, "W", true, {"夏"}}, source, dialogs, nullptr), WorkFolderOutcome::Created);
  EXPECT_TRUE(dialogs.informations.isEmpty());
  EXPECT_TRUE(QFileInfo(root + "W/CD/SlideShow/夏/Slide.ini").isFile());
}

TEST(RecentWorkFolders, NewestFirstWithoutRepeatsAndAtMostTen) {
  QStringList list = InsertRecentWorkFolder({}, "A");
  list = InsertRecentWorkFolder(list, "B");
  // A repeated entry moves to the front instead of appearing twice. After twelve more inserts, the
  // list is cut to ten with the newest first.
  list = InsertRecentWorkFolder(list, "A");
  EXPECT_EQ(list, QStringList({"A", "B"}));
  for (int i = 0; i < 12; ++i) list = InsertRecentWorkFolder(list, QString::number(i));
  EXPECT_EQ(list.size(), 10);
  EXPECT_EQ(list.first(), "11");
}

TEST_F(WorkFolderFixture, HandOverStartsTheOtherProgramOnlyWhenItExistsAndTheUserAgrees) {
  FakeShellLauncher shell;
  ASSERT_EQ(CreateWorkFolder({root, "W", false, {}}, source, dialogs, nullptr), WorkFolderOutcome::Created);

  // A missing work folder fails without asking. A refusal returns false, and an agreement starts
  // the program inside W/CD.
  EXPECT_FALSE(OpenWorkFolder(root + "gone", "brinmora", dialogs, shell));
  EXPECT_TRUE(dialogs.questions.isEmpty());
  dialogs.answer = false;
  EXPECT_FALSE(OpenWorkFolder(root + "W", "brinmora", dialogs, shell));
  dialogs.answer = true;
  EXPECT_TRUE(OpenWorkFolder(root + "W", "brinmora", dialogs, shell));
  EXPECT_EQ(dialogs.questions.last(), kOpenWorkFolderQuestion);
  EXPECT_EQ(shell.started, QStringList({root + "W/CD/brinmora"}));

  // An empty or absent parent path fails before asking. An existing parent is asked about and
  // started, but a start that fails gives false.
  EXPECT_FALSE(SwitchToParent("", dialogs, shell));
  EXPECT_FALSE(SwitchToParent(root + "nothing/brinmora", dialogs, shell));
  shell.startWorks = false;
  EXPECT_FALSE(SwitchToParent(program + "brinmora", dialogs, shell));
  EXPECT_EQ(dialogs.questions.last(), kSwitchToParentQuestion);
  EXPECT_EQ(shell.started.last(), program + "brinmora");
}

}  // namespace

namespace {

// Records whether the window is showing and the last bar maximum and value; the text is ignored.
class RecordingProgress final : public ProgressWindow {
 public:
  void Open(const QString&, const QString&, bool) override { showing = true; }
  void SetText(const QString&) override {}
  void Close() override { showing = false; }
  bool IsShowing() const override { return showing; }
  void SetBarMaximum(int maximum) override { barMaximum = maximum; }
  void SetBarValue(int value) override { barValue = value; }
  bool showing = false;
  // -1 marks a bar value that was never set.
  int barMaximum = -1, barValue = -1;
};

// An installed program keeps its store apart from its own files: the
// program and the documents come from where they lie, the lists from the
// store, and the carried runtime lands below the CD folder with a qt.conf.
TEST_F(WorkFolderFixture, InstalledProgramCompanionsAndTheCarriedRuntime) {
  const QString bin = root + "usr/bin/";
  const QString share = root + "usr/share/brinmora/";
  MakeFile(bin + "brinmora", "installed ELF");
  MakeFile(share + "ReadMe.txt", "installed readme");
  MakeFile(root + "sys/libQt6Core.so.6", "qt");
  QFile::remove(program + "brinmora");
  QFile::remove(program + "ReadMe.txt");
  source.ProgramFilePath = bin + "brinmora";
  // The readme comes from the share folder and every other companion from bin. The lists and
  // settings still come from ProgramFolder.
  source.CompanionPath = [&](const QString& name) { return (name == "ReadMe.txt" ? share : bin) + name; };
  source.BundleFiles = [&] { return QList<CdBundleFile>{{root + "sys/libQt6Core.so.6", "lib/libQt6Core.so.6"}}; };
  RecordingProgress progress;
  source.Progress = &progress;
  QString work;
  ASSERT_EQ(CreateWorkFolder({root, "CD1", true, {"春"}}, source, dialogs, &work), WorkFolderOutcome::Created);
  const QString cd = work + "/CD/";
  EXPECT_EQ(FileBytes(cd + "brinmora"), "installed ELF");
  EXPECT_EQ(FileBytes(cd + "ReadMe.txt"), "installed readme");
  EXPECT_EQ(FileBytes(cd + "SlideShow/春/DIR.dat"), "春DIR.dat");
  EXPECT_EQ(FileBytes(cd + "App.ini"), "[App]\r\nVer=1.3\r\n");
  EXPECT_EQ(FileBytes(cd + "lib/libQt6Core.so.6"), "qt");
  // qt.conf points the plugins at the carried lib/qt6/plugins folder.
  EXPECT_TRUE(FileBytes(cd + "qt.conf").contains("Plugins = lib/qt6/plugins"));
  // With one bundle file the bar runs to 1 of 1, and the window is closed when the copy ends.
  EXPECT_EQ(progress.barMaximum, 1);
  EXPECT_EQ(progress.barValue, 1);
  EXPECT_FALSE(progress.IsShowing());
}

}  // namespace
