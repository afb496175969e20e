// Creating, renaming, copying, deleting, reordering and switching slideshows
// on a real program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "library/FakeLibraryView.h"
#include "library/FakeListEditorView.h"
#include "library/SlideshowLibrary.h"
#include "library/SlideshowManager.h"
#include "platform/ScopedFileSizeLimit.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Members initialise in declaration order, so dir must come first because programFolder and root
// are built from dir.path(), and library must come before manager, which is constructed from it.
// Each test gets a fresh temporary program folder with its slideshows under SlideShow/.
struct ManagerFixture : ::testing::Test {
  QTemporaryDir dir;
  QString programFolder = dir.path() + "/";
  QString root = programFolder + "SlideShow/";
  FakeUserDialogs dialogs;
  FakeLibraryView view;
  FakeProgressWindow progress;
  SlideshowLibrary library{programFolder, dialogs};
  SlideshowManager manager{library, dialogs};

  // The fakes are attached after construction, and tests later read the captions, labels and
  // progress steps they recorded.
  void SetUp() override {
    library.SetView(&view);
    manager.SetProgressWindow(&progress);
  }

  // Slideshows with one folder row each, named after them; the first is loaded.
  void MakeLibrary(const QStringList& names) {
    // Each name gets an image folder under Photos/ and a DIR.dat with one row pointing at it,
    // flagged ",1". For the name "A", the row is "<tmp>/Photos/A,1". Later tests uncheck that row
    // and expect ",0" once it is saved.
    for (const QString& name : names) {
      MakeImageFolder(dir.path() + "/Photos/" + name);
      QDir().mkpath(root + name);
      // ASSERT_TRUE inside a void helper returns from the helper only, and the calling test keeps
      // running.
      ASSERT_TRUE(WriteTextLines(root + name + "/DIR.dat", {dir.path() + "/Photos/" + name + ",1"}));
    }
    // The catalog is set only in memory here. StoredCatalog then shows what the manager's
    // operations wrote to SlideShow.dat.
    library.SetCatalog(names);
    library.LoadSlideshow(names.first());
  }

  // A missing SlideShow.dat gives the row "<missing>", so a test that expects a written file fails
  // visibly instead of comparing against an empty list.
  QStringList StoredCatalog() { return ReadTextLines(root + "SlideShow.dat").value_or(QStringList{"<missing>"}); }
  // Hidden entries are listed as well, so any leftover from a failed or partial operation in the
  // SlideShow folder makes the comparison fail.
  QStringList Entries() { return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

// The checks use both the folder on disk and the catalog passed in. "Travel" exists as a folder,
// SlideShow.dat as a file, and "家族" only as a catalog row. Existence ignores letter case.
// Separators, dot names, colons, question marks, quotes and carriage returns are unusable, but a
// name that only starts with a dot is accepted.
TEST(SlideshowNames, ChecksOfTheNameDialog) {
  QTemporaryDir dir;
  const QString programFolder = dir.path() + "/";
  QDir().mkpath(programFolder + "SlideShow/Travel");
  MakeFile(programFolder + "SlideShow/SlideShow.dat");
  const struct {
    const char* name;
    NameProblem problem;
  } cases[] = {
      {"", NameProblem::Empty},          {"Travel", NameProblem::Exists},   {"TRAVEL", NameProblem::Exists},
      {"slideshow.dat", NameProblem::Exists}, {"家族", NameProblem::Exists},  // a row of the list
      {"a/b", NameProblem::Unusable},    {"a\\b", NameProblem::Unusable},   {".", NameProblem::Unusable},
      {"..", NameProblem::Unusable},     {"../x", NameProblem::Unusable},   {"a:b", NameProblem::Unusable},
      {"a?", NameProblem::Unusable},     {"a\"b", NameProblem::Unusable},   {"a\rb", NameProblem::Unusable},
      {"旅行 2026", NameProblem::None},  {".hidden", NameProblem::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckSlideshowName(programFolder, {"家族"}, QString::fromUtf8(c.name)), c.problem) << c.name;
}

// Every refused name must return false, which keeps the dialog open, and show exactly one message.
// The messages are cleared for each case so they don't pile up. An existing name gives the same
// message for Rename and SaveAs, while an unusable name gives each mode's own failure message.
TEST_F(ManagerFixture, RefusedNamesKeepTheDialogOpenAndCreateNothing) {
  MakeLibrary({"旅行"});
  const struct {
    NameDialogMode mode;
    const char* name;
    const char* message;
  } cases[] = {
      {NameDialogMode::New, "", "スライドショー名が空欄です。"},
      {NameDialogMode::Rename, "旅行", "このスライドショー名はすでに存在します。\r別な名前を付けてください。"},
      {NameDialogMode::SaveAs, "旅行", "このスライドショー名はすでに存在します。\r別な名前を付けてください。"},
      {NameDialogMode::New, "../escape", "スライドショーの作成に失敗しました。"},
      {NameDialogMode::Rename, "a\\b", "スライドショー名の変更に失敗しました。"},
      {NameDialogMode::SaveAs, "..", "スライドショーの別名保存に失敗しました。"},
  };
  for (const auto& c : cases) {
    dialogs.informations.clear();
    EXPECT_FALSE(manager.ConfirmName(c.mode, QString::fromUtf8(c.name))) << c.name;
    EXPECT_EQ(dialogs.informations, QStringList{QString::fromUtf8(c.message)});
  }
  EXPECT_EQ(Entries(), QStringList{"旅行"});
  // "../escape" would resolve to a folder beside SlideShow/, so this checks that nothing was
  // created outside the root.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/escape"));
  EXPECT_EQ(library.CurrentName(), "旅行");
}

TEST_F(ManagerFixture, NewSlideshowSavesTheOldOneAndBecomesCurrent) {
  MakeLibrary({"旅行"});
  // New proposes the first numbered untitled name, and Rename proposes the current name. The
  // second argument changes neither result here.
  EXPECT_EQ(manager.InitialName(NameDialogMode::New, "x"), "無題001");
  EXPECT_EQ(manager.InitialName(NameDialogMode::Rename, "x"), "旅行");
  // Unchecking the row before New shows that the old slideshow is saved first, because its DIR.dat
  // flag changes from 1 to 0.
  library.Folders()[0].IsChecked = false;
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::New, "家族"));
  EXPECT_EQ(ReadTextLines(root + "旅行/DIR.dat"), QStringList{dir.path() + "/Photos/旅行,0"});
  EXPECT_EQ(library.CurrentName(), "家族");
  EXPECT_TRUE(QFileInfo(root + "家族").isDir());
  EXPECT_EQ(library.Catalog(), (QStringList{"旅行", "家族"}));
  // The new name is appended to the end of the catalog, so it lands at index 1. It starts with no
  // folder rows.
  EXPECT_EQ(library.CatalogIndex(), 1);
  EXPECT_EQ(StoredCatalog(), (QStringList{"旅行", "家族"}));
  EXPECT_TRUE(library.Folders().isEmpty());
}

TEST_F(ManagerFixture, RenameMovesTheFolderWithoutReloading) {
  MakeLibrary({"旅行", "家族"});
  // The unchecked flag survives the rename in memory, since the lists are not reloaded, and the
  // later explicit save writes it as ",0" into the moved folder.
  library.Folders()[0].IsChecked = false;
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::Rename, "Trip"));
  EXPECT_EQ(dialogs.informations, QStringList{"スライドショー名を変更しました。"});
  EXPECT_FALSE(QFileInfo::exists(root + "旅行"));
  EXPECT_EQ(library.CurrentName(), "Trip");
  EXPECT_FALSE(library.Folders()[0].IsChecked) << "the lists in memory stay";
  EXPECT_EQ(library.Catalog(), (QStringList{"Trip", "家族"}));
  EXPECT_EQ(StoredCatalog(), (QStringList{"Trip", "家族"}));
  EXPECT_EQ(view.caption, " Brinmora [Trip]");
  EXPECT_EQ(view.label, "現在のスライドショー ： Trip");
  ASSERT_TRUE(library.SaveSlideshow());
  EXPECT_EQ(ReadTextLines(root + "Trip/DIR.dat"), QStringList{dir.path() + "/Photos/旅行,0"});

  // A slideshow whose folder went away cannot be renamed.
  dialogs.informations.clear();
  // With its folder gone, ConfirmName still returns true and closes the dialog. It reports the
  // failure, and the current name stays "Trip".
  QDir(root + "Trip").removeRecursively();
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::Rename, "Other"));
  EXPECT_EQ(dialogs.informations, QStringList{"スライドショー名の変更に失敗しました。"});
  EXPECT_EQ(library.CurrentName(), "Trip");
}

TEST_F(ManagerFixture, SaveAsCopiesTheFilesAndLoadsTheCopy) {
  MakeLibrary({"旅行"});
  // An interval changed only in memory is still 17 after the copy becomes current. The three files
  // are compared byte for byte between the original and the copy.
  library.Options().Interval = 17;
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::SaveAs, "旅行2"));
  EXPECT_EQ(dialogs.informations, QStringList{"スライドショーを別名で保存しました。"});
  EXPECT_EQ(library.CurrentName(), "旅行2");
  EXPECT_EQ(library.Options().Interval, 17);
  EXPECT_EQ(library.Folders().size(), 1);
  for (const char* file : {"DIR.dat", "BGM.dat", "Slide.ini"})
    EXPECT_EQ(FileBytes(root + "旅行2/" + file), FileBytes(root + "旅行/" + file)) << file;
  EXPECT_EQ(StoredCatalog(), (QStringList{"旅行", "旅行2"}));
  EXPECT_EQ(Entries(), (QStringList{"SlideShow.dat", "旅行", "旅行2"}));
}

// The run mode is set before MakeLibrary so that the first load already happens in CD-making mode.
TEST_F(ManagerFixture, SaveAsInCdMakingModePointsDataRowsAtTheOriginal) {
  library.SetRunMode(RunMode::CdMaking);
  MakeLibrary({"旅行"});
  MakeImageFolder(root + "旅行/IMG/Day 1");
  MakeFile(root + "旅行/BGM/Album/s.mp3");
  // Rows relative to the slideshow's own IMG/ and BGM/ folders are rewritten in the copy as
  // absolute paths into the original. "\"Day 1\",1" becomes "\"<root>旅行/IMG/Day 1\",1", and the
  // backslash in "Album\s.mp3" becomes a slash. Absolute rows are copied unchanged.
  ASSERT_TRUE(WriteTextLines(root + "旅行/DIR.dat", {"\"Day 1\",1", dir.path() + "/Photos/旅行,0"}));
  ASSERT_TRUE(WriteTextLines(root + "旅行/BGM.dat", {"Album\\s.mp3,1"}));
  library.LoadSlideshow("旅行");
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::SaveAs, "copy"));
  EXPECT_EQ(ReadTextLines(root + "copy/DIR.dat"),
            (QStringList{"\"" + root + "旅行/IMG/Day 1\",1", dir.path() + "/Photos/旅行,0"}));
  EXPECT_EQ(ReadTextLines(root + "copy/BGM.dat"), QStringList{root + "旅行/BGM/Album/s.mp3,1"});
  EXPECT_EQ(progress.steps, (QStringList{"■スライドショーの保存■", "選択スライドショーを別名で保存中です。", "no bar", "closed"}));
  EXPECT_EQ(library.Folders().size(), 2) << "the copy uses the original's data folder";

  // An empty list gives an empty file.
  library.Folders().clear();
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::SaveAs, "empty"));
  EXPECT_EQ(FileBytes(root + "empty/DIR.dat"), QByteArray());
}

TEST_F(ManagerFixture, FailedSaveAsLeavesNothingBehind) {
  MakeLibrary({"旅行"});
  const QByteArray before = FileBytes(root + "旅行/DIR.dat");
  {
    // The limit lasts only for this block, so the checks below run with normal writes again.
    // ConfirmName still returns true while reporting the failure.
    ScopedFileSizeLimit full;
    EXPECT_TRUE(manager.ConfirmName(NameDialogMode::SaveAs, "copy"));
  }
  EXPECT_EQ(dialogs.informations.last(), "スライドショーの別名保存に失敗しました。");
  // No partly written "copy" folder may remain, and the original's DIR.dat must be byte-identical
  // to before.
  EXPECT_EQ(Entries(), QStringList{"旅行"});
  EXPECT_EQ(FileBytes(root + "旅行/DIR.dat"), before);
  EXPECT_EQ(library.CurrentName(), "旅行");
}

// Deleting the last slideshow (index 2) makes the one before it current, and deleting the first or
// middle one makes the following one current. The root is wiped and rebuilt for each case so the
// cases share no folders.
TEST_F(ManagerFixture, DeleteMakesTheNeighbourCurrent) {
  const struct {
    int selected;
    const char* current;
    QStringList left;
  } cases[] = {{2, "B", {"A", "B"}}, {0, "B", {"B", "C"}}, {1, "C", {"A", "C"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    QDir(root).removeRecursively();
    MakeLibrary({"A", "B", "C"});
    library.LoadSlideshow(library.Catalog()[c.selected]);
    const QString deleted = library.CurrentName();
    manager.DeleteCurrent();
    EXPECT_FALSE(QFileInfo::exists(root + deleted));
    EXPECT_EQ(library.CurrentName(), c.current);
    EXPECT_EQ(library.Catalog(), c.left);
    EXPECT_EQ(StoredCatalog(), c.left);
    EXPECT_EQ(dialogs.informations.last(), "スライドショーを削除しました。");
  }
  // Each delete asks for confirmation first. Only the last question is checked because the list is
  // never cleared.
  EXPECT_EQ(dialogs.questions.last(), "現在のスライドショーを削除します。\rよろしいですか？");
}

TEST_F(ManagerFixture, DeletingTheOnlySlideshowLeavesANewUntitledOne) {
  MakeLibrary({"旅行"});
  // A false answer cancels the delete, and the folder stays. Removing the only slideshow then
  // leaves a fresh untitled one as current, so the catalog is never empty.
  dialogs.answer = false;
  manager.DeleteCurrent();
  EXPECT_TRUE(QFileInfo::exists(root + "旅行"));
  dialogs.answer = true;
  manager.DeleteCurrent();
  EXPECT_EQ(library.CurrentName(), "無題001");
  EXPECT_EQ(library.Catalog(), QStringList{"無題001"});
  EXPECT_EQ(Entries(), (QStringList{"SlideShow.dat", "無題001"}));

  // A folder that went away is reported and the slideshow stays.
  dialogs.informations.clear();
  // Deleting a slideshow whose folder is missing gives two messages in this order and keeps it
  // current.
  QDir(root + "無題001").removeRecursively();
  manager.DeleteCurrent();
  EXPECT_EQ(dialogs.informations, (QStringList{"削除元が存在しません。", "スライドショーの削除に失敗しました。"}));
  EXPECT_EQ(library.CurrentName(), "無題001");
}

TEST_F(ManagerFixture, SwitchingSavesTheOneLeftAndShowsProgress) {
  MakeLibrary({"A", "B"});
  library.Folders()[0].IsChecked = false;
  // Selecting the row that is already current records no progress steps. Switching away saves the
  // slideshow being left, which the ",0" flag in A's DIR.dat shows.
  manager.SwitchTo(0);
  EXPECT_TRUE(progress.steps.isEmpty()) << "clicking the current slideshow does nothing";
  manager.SwitchTo(1);
  EXPECT_EQ(library.CurrentName(), "B");
  EXPECT_EQ(ReadTextLines(root + "A/DIR.dat"), QStringList{dir.path() + "/Photos/A,0"});
  EXPECT_EQ(progress.steps, (QStringList{"■スライドショーの読み込み■", "選択スライドショーを読み込み中です。", "no bar", "closed"}));
  EXPECT_EQ(library.CatalogIndex(), 1);
}

TEST_F(ManagerFixture, UpAndDownReorderTheListAndStopAtTheEnds) {
  MakeLibrary({"A", "B", "C"});
  // The current slideshow "A" sits at index 0, so MoveUp does nothing. The third MoveDown is at
  // the end and is a no-op too. CatalogIndex follows "A" to 2, and SlideShow.dat is rewritten.
  manager.MoveUp();
  EXPECT_EQ(library.Catalog(), (QStringList{"A", "B", "C"}));
  manager.MoveDown();
  manager.MoveDown();
  manager.MoveDown();
  EXPECT_EQ(library.Catalog(), (QStringList{"B", "C", "A"}));
  EXPECT_EQ(library.CatalogIndex(), 2);
  EXPECT_EQ(StoredCatalog(), (QStringList{"B", "C", "A"}));
  manager.MoveUp();
  EXPECT_EQ(library.Catalog(), (QStringList{"B", "A", "C"}));
}

TEST_F(ManagerFixture, CdPlayModeChangesNothing) {
  MakeLibrary({"A"});
  // CD-play mode is set after loading. New still returns true but creates nothing, and a delete
  // neither asks a question nor removes the folder.
  library.SetRunMode(RunMode::CdPlay);
  EXPECT_TRUE(manager.ConfirmName(NameDialogMode::New, "B"));
  manager.DeleteCurrent();
  EXPECT_EQ(Entries(), QStringList{"A"});
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

}  // namespace
