// The list check and the end of CD making, on stored lists in real folders.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cdmaking/CdFinish.h"
#include "cdmaking/CdMakingTexts.h"
#include "cdmaking/FakeShellLauncher.h"
#include "library/SlideshowLibrary.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Counts how often the end-of-work question is asked and keeps the last list report. Each test
// sets the answer through choice.
class FakeFinishDialogs final : public CdFinishDialogs {
 public:
  CdEndChoice AskEndOfWork() override {
    ++asked;
    return choice;
  }
  void ShowListReport(const QStringList& lines) override { report = lines; }
  CdEndChoice choice = CdEndChoice::Complete;
  int asked = 0;
  QStringList report;
};

// dir is declared first, so cd, which is the W/CD folder inside it, and the library built on cd
// are initialised from a valid path.
struct CdFinishFixture : ::testing::Test {
  QTemporaryDir dir;
  QString cd = dir.path() + "/W/CD/";
  FakeUserDialogs dialogs;
  FakeFinishDialogs finish;
  FakeShellLauncher shell;
  SlideshowLibrary library{cd, dialogs};

  // Creates the slideshow folder first, then writes its folder list and music list into it.
  void Store(const QString& name, const QStringList& dirLines, const QStringList& bgmLines) {
    QDir().mkpath(cd + "SlideShow/" + name);
    ASSERT_TRUE(WriteTextLines(cd + "SlideShow/" + name + "/DIR.dat", dirLines));
    ASSERT_TRUE(WriteTextLines(cd + "SlideShow/" + name + "/BGM.dat", bgmLines));
  }
  // Writes the catalog to disk and puts the library in CD-making mode. It then loads the first
  // slideshow, so the catalog must not be empty.
  void Start(const QStringList& catalog) {
    ASSERT_TRUE(WriteTextLines(cd + "SlideShow/SlideShow.dat", catalog));
    library.SetRunMode(RunMode::CdMaking);
    library.SetCatalog(catalog);
    library.LoadSlideshow(catalog.first());
  }
};

// 春 has only a relative, checked row whose folder exists on the CD, so it is not in the report. 夏
// has two absolute folder rows (off the CD) and one row flagged 0 (unchecked); its empty row and
// its bare name count for nothing. Its music has one unchecked relative row and one absolute path.
// The report is the name header, the four counts in field order, then a dash line, and the check
// returns false.
TEST_F(CdFinishFixture, TheReportNamesEverySlideshowWithRowsOffTheCd) {
  MakeImageFolder(cd + "SlideShow/春/IMG/Trip");
  MakeImageFolder(dir.path() + "/Photos/A");
  MakeFile(cd + "SlideShow/夏/BGM/Album/a.mp3");
  Store("春", {"Trip,1"}, {});
  Store("夏", {dir.path() + "/Photos/A,1", dir.path() + "/Photos/B,1", "Trip,0", "", "Solo"},
        {"Album\\a.mp3,0", dir.path() + "/x.mp3"});
  Start({"春", "夏"});

  EXPECT_FALSE(CheckCdLists(library, dialogs, finish));
  EXPECT_EQ(finish.report, QStringList({"**夏**", "フォルダリスト未コピー： 2項目", "フォルダリスト未チェック： 1項目",
                                        "BGMリスト未コピー： 1項目", "BGMリスト未チェック： 1項目",
                                        "---------------------------------------------------"}));
}

// Row 3 gives {2,2,0,0}: both outside rows count as not copied, and the outside row flagged 0
// counts as unchecked too, as does Trip,0. Row 4: a quoted outside path is still off the CD, a
// drive-letter music path is off the CD, and a flag of "x" counts as unchecked.
TEST_F(CdFinishFixture, FindingsCountEveryStoredRowOffTheCdOrUnchecked) {
  struct Case {
    QStringList dir, bgm;
    CdListFindings expected;
  };
  const QString outside = dir.path() + "/Photos/A";
  const Case cases[] = {
      {{}, {}, {0, 0, 0, 0}},
      {{"Trip,1", "Solo", ""}, {"Album\\a.mp3,1"}, {0, 0, 0, 0}},
      {{outside + ",1", outside + ",0", "Trip,0"}, {}, {2, 2, 0, 0}},
      {{"\"" + outside + "\",1"}, {"C:\\Music\\x.mp3,0", "Album\\a.mp3,x"}, {1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Store("夏", c.dir, c.bgm);
    const CdListFindings f = CountCdListFindings(cd + "SlideShow/夏/", nullptr);
    EXPECT_EQ(f.FoldersNotCopied, c.expected.FoldersNotCopied) << c.dir.join(" | ").toStdString();
    EXPECT_EQ(f.FoldersNotChecked, c.expected.FoldersNotChecked) << c.dir.join(" | ").toStdString();
    EXPECT_EQ(f.MusicNotCopied, c.expected.MusicNotCopied) << c.bgm.join(" | ").toStdString();
    EXPECT_EQ(f.MusicNotChecked, c.expected.MusicNotChecked) << c.bgm.join(" | ").toStdString();
  }
}

// A data folder is checked against its source folder while the source is
// there: a folder that lacks a picture (a copy cut short by an older version)
// keeps the CD from being finished. A source that is gone is not compared.
TEST_F(CdFinishFixture, ADataFolderMissingPicturesOfItsSourceIsNotCopied) {
  const QString parent = dir.path() + "/Parent/";
  MakeFile(parent + "brinmora");
  QDir().mkpath(cd);
  // The work settings name the parent program file, and CdSourceProgramFolder answers with that
  // file's folder, trailing slash included.
  IniFile work(dir.path() + "/W/Work.ini");
  work.WriteString("Work", "ParentName", parent + "brinmora");
  ASSERT_TRUE(work.Save());
  const QString photos = dir.path() + "/Photos/";
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg"}) MakeFile(photos + "Trip/" + name, "picture");
  MakeFile(photos + "Gone/1.jpg");
  QDir().mkpath(parent + "SlideShow/夏");
  ASSERT_TRUE(WriteTextLines(parent + "SlideShow/夏/DIR.dat", {photos + "Trip,1", photos + "Other,1"}));
  Store("夏", {"Trip,1", "Other,1"}, {});
  ASSERT_TRUE(WriteTextLines(cd + "SlideShow/SlideShow.dat", {"夏"}));
  // The parent list names Photos/Other, which does not exist, so this CD folder is never compared
  // and never counted.
  MakeFile(cd + "SlideShow/夏/IMG/Other/x.jpg");  // its source is not there: nothing to compare

  const struct {
    QStringList copied;
    int notCopied;
  } cases[] = {{{"1.jpg"}, 1}, {{"1.jpg", "2.jpg"}, 1}, {{"1.jpg", "2.jpg", "3.jpg"}, 0}};
  // Each case rebuilds the CD copy of Trip. One or two of the three pictures leave the folder
  // counted as not copied; all three give 0, and only then is the whole report empty.
  for (const auto& c : cases) {
    QDir(cd + "SlideShow/夏/IMG/Trip").removeRecursively();
    for (const QString& name : c.copied) MakeFile(cd + "SlideShow/夏/IMG/Trip/" + name, "picture");
    EXPECT_EQ(CdSourceProgramFolder(cd), parent);
    EXPECT_EQ(CountCdListFindings(cd + "SlideShow/夏/", nullptr, parent + "SlideShow/夏/").FoldersNotCopied,
              c.notCopied)
        << c.copied.join(" ").toStdString();
    EXPECT_EQ(CdListReport(cd, nullptr).isEmpty(), c.notCopied == 0);
  }
  // A picture of the wrong size is no copy of it either.
  QFile::remove(cd + "SlideShow/夏/IMG/Trip/3.jpg");
  // "pic" is shorter than "picture", so a file of the right name but another size still counts as
  // not copied.
  MakeFile(cd + "SlideShow/夏/IMG/Trip/3.jpg", "pic");
  EXPECT_EQ(CountCdListFindings(cd + "SlideShow/夏/", nullptr, parent + "SlideShow/夏/").FoldersNotCopied, 1);
}

TEST_F(CdFinishFixture, EndChoicesDecideWhetherTheCopyCloses) {
  MakeImageFolder(dir.path() + "/Photos/A");
  MakeImageFolder(cd + "SlideShow/春/IMG/Trip");
  Store("春", {"Trip,1"}, {});
  Store("夏", {dir.path() + "/Photos/A,1"}, {});
  Start({"春", "夏"});
  // Set here so the cancelled case can show that it is cleared.
  library.Options().LastPlayDir = "somewhere";

  // Cancelled returns false and clears the last play folder.
  finish.choice = CdEndChoice::Cancelled;
  EXPECT_FALSE(FinishCdMaking(library, dialogs, finish, shell));
  EXPECT_TRUE(library.Options().LastPlayDir.isEmpty());

  // InProgress returns true with no list check and no question.
  finish.choice = CdEndChoice::InProgress;
  EXPECT_TRUE(FinishCdMaking(library, dialogs, finish, shell));
  EXPECT_TRUE(finish.report.isEmpty());
  EXPECT_TRUE(dialogs.questions.isEmpty());

  // Complete with off-CD rows shows the report, asks nothing and returns false.
  finish.choice = CdEndChoice::Complete;
  EXPECT_FALSE(FinishCdMaking(library, dialogs, finish, shell));
  EXPECT_EQ(finish.report.first(), "**夏**");
  EXPECT_TRUE(dialogs.questions.isEmpty());

  // Emptying 夏's lists removes every finding, so Complete moves on to the options question. Only a
  // yes opens the CD folder, named without a trailing slash, and returns true.
  Store("夏", {}, {});
  finish.report.clear();
  dialogs.answer = false;
  EXPECT_FALSE(FinishCdMaking(library, dialogs, finish, shell));
  EXPECT_EQ(dialogs.questions, QStringList({kFinishOptionsQuestion}));
  EXPECT_TRUE(shell.opened.isEmpty());

  dialogs.answer = true;
  EXPECT_TRUE(FinishCdMaking(library, dialogs, finish, shell));
  EXPECT_EQ(dialogs.informations.last(), kFinishOpenCdFolderText);
  EXPECT_EQ(shell.opened, QStringList({dir.path() + "/W/CD"}));
  EXPECT_TRUE(finish.report.isEmpty());
}

}  // namespace
