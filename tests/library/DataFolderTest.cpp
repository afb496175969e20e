// The data-folder commands and their file operations, on real folders.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <utility>

#include "library/DataFolderCommands.h"
#include "library/DataFolderFiles.h"
#include "library/FakeLibraryView.h"
#include "library/SlideshowLibrary.h"
#include "platform/FileNameBytes.h"
#include "platform/Paths.h"
#include "platform/ProgressWindow.h"
#include "platform/RegularFile.h"
#include "platform/ScopedFileSizeLimit.h"
#include "platform/TerminationRequest.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Logs every call as a line of text in the order it arrives, so a test can compare the whole
// progress sequence at once. shown follows Open and Close, so IsShowing answers as a window would.
class RecordingProgress final : public ProgressWindow {
 public:
  void Open(const QString& title, const QString& text, bool withBar) override {
    shown = true;
    log.append("open " + title + " " + text + (withBar ? " bar" : ""));
  }
  void SetText(const QString& text) override { log.append(text); }
  void Close() override {
    shown = false;
    log.append("close");
  }
  bool IsShowing() const override { return shown; }
  void SetBarMaximum(int maximum) override { log.append("max " + QString::number(maximum)); }
  void SetBarValue(int value) override { log.append("bar " + QString::number(value)); }
  bool shown = false;
  QStringList log;
};

// Lists the whole tree under folder and cuts the folder's prefix off each entry. The results then
// read like "Trip/" and "Trip/1.jpg", with folders ending in a slash.
QStringList Listing(const QString& folder) {
  QStringList tree;
  ListFolderTree(folder, kTreeAll, false, true, true, tree, true);
  for (QString& entry : tree) entry = entry.mid(folder.size());
  return tree;
}

// Members are built in declaration order. root needs dir, and show needs programFolder. commands
// holds library, dialogs, view and progress, so those come before it.
struct DataFolderFixture : ::testing::Test {
  QTemporaryDir dir;
  QString root = dir.path() + "/";
  QString programFolder = root + "CD/";
  QString show = programFolder + "SlideShow/旅行/";
  FakeUserDialogs dialogs;
  FakeLibraryView view;
  RecordingProgress progress;
  SlideshowLibrary library{programFolder, dialogs};
  DataFolderCommands commands{library, dialogs, &view, &progress};

  // The slideshow folder must exist before LoadSlideshow. view.calls is cleared afterwards, so a
  // test sees only what its commands did to the view.
  void SetUp() override {
    library.SetRunMode(RunMode::CdMaking);
    QDir().mkpath(show);
    library.LoadSlideshow("旅行");
    view.calls.clear();
  }

  // Replaces the list and makes the first row current, or -1 for an empty list, so the current-row
  // images follow what the test sets.
  void SetFolders(const QList<ListEntry>& rows) {
    library.Folders() = rows;
    library.SetCurrentFolderIndex(rows.isEmpty() ? -1 : 0);
  }
  void SetMusic(const QList<ListEntry>& rows) {
    library.Bgms() = rows;
    library.SetCurrentBgmIndex(rows.isEmpty() ? -1 : 0);
  }
  // Selects rows 0 to n - 1, with focus on row 0.
  static ListSelection All(int n) {
    ListSelection s;
    for (int i = 0; i < n; ++i) s.Rows.append(i);
    s.Focused = 0;
    return s;
  }
};

// Both rows name a folder Trip. The first is copied to IMG/Trip; the second finds that folder
// already there, so only its row is changed. Only pictures directly in the folder go along:
// notes.txt and sub/3.jpg stay behind, while the upper-case .PNG is copied.
TEST_F(DataFolderFixture, CopyingTwoFoldersOfOneNameCopiesTheFirstAndSharesItsFolder) {
  MakeFile(root + "A/Trip/1.jpg", "one");
  MakeFile(root + "A/Trip/2.PNG", "two");
  MakeFile(root + "A/Trip/notes.txt");
  MakeFile(root + "A/Trip/sub/3.jpg");
  MakeFile(root + "B/Trip/9.jpg");
  // A fixed modification time on 1.jpg is checked on the copy below, to show that copying keeps
  // file times.
  const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'500'000'000);
  {
    QFile f(root + "A/Trip/1.jpg");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
  }
  SetFolders({{true, "Trip", root + "A"}, {false, "Trip", root + "B"}});

  commands.CopyToDataFolder(DataListKind::Folders, All(2));

  // One question covers the whole selection, not one per folder.
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_EQ(dialogs.questions[0],
            "■データフォルダの編集■\r\r2個の画像フォルダを画像用のデータフォルダ（IMG）へコピーします。\r"
            "また、リストの場所欄もデータフォルダに変更します。\r\rよろしいですか？");
  EXPECT_EQ(Listing(show + "IMG/"), QStringList({"Trip/", "Trip/1.jpg", "Trip/2.PNG"}));
  EXPECT_EQ(FileBytes(show + "IMG/Trip/1.jpg"), "one");
  EXPECT_EQ(QFileInfo(show + "IMG/Trip/1.jpg").lastModified(), stamp);
  EXPECT_EQ(library.Folders()[0], (ListEntry{true, "Trip", "(データフォルダ)"}));
  EXPECT_EQ(library.Folders()[1], (ListEntry{false, "Trip", "(データフォルダ)"}));
  // The bar follows the pictures of a folder; a folder that is there already
  // does not move it.
  EXPECT_EQ(progress.log, QStringList({"open ■データフォルダの編集■ コピーしています。 bar", "max 200",
                                       "コピーしています。(1/2)", "bar 49", "bar 99", "bar 100",
                                       "コピーしています。(2/2)", "bar 100", "close"}));
  ASSERT_EQ(dialogs.informations.size(), 1);
  // The summary splits the rows into the folder that was copied and the one whose row alone
  // changed, each given by its full source path.
  EXPECT_EQ(dialogs.informations[0],
            "■データフォルダの編集■\r\r2個の画像フォルダの内、"
            "\r下記の1個をデータフォルダ（IMG）へコピーしました。\r\r" + root + "A/Trip\r"
            "\r下記の1個はすでに同名のフォルダが存在しているため、リストのみ更新しました。\r\r" + root + "B/Trip\r");
  // The current row now lies in the data folder, and so do its images.
  EXPECT_EQ(library.CurrentFolderImages(), QStringList({show + "IMG/Trip/1.jpg", show + "IMG/Trip/2.PNG"}));
}

// CopyFileNoOverwrite reports TargetExists, while CopyOneFile counts an existing target as done
// and leaves its bytes alone. A missing source gives false and one message per call, and
// CopyFolderImages then makes no target folder.
TEST_F(DataFolderFixture, AnExistingTargetIsNeverReplaced) {
  MakeFile(root + "A/Trip/1.jpg", "new");
  MakeFile(show + "IMG/Trip/1.jpg", "old");
  EXPECT_EQ(CopyFileNoOverwrite(root + "A/Trip/1.jpg", show + "IMG/Trip/1.jpg", dialogs), CopyResult::TargetExists);
  EXPECT_TRUE(CopyOneFile(root + "A/Trip/1.jpg", show + "IMG/Trip/1.jpg", dialogs));
  EXPECT_EQ(FileBytes(show + "IMG/Trip/1.jpg"), "old");
  EXPECT_FALSE(CopyOneFile(root + "missing.jpg", show + "x.jpg", dialogs));
  EXPECT_FALSE(CopyFolderImages(root + "missing", show + "IMG/m", dialogs));
  EXPECT_EQ(dialogs.informations, QStringList({"コピー元が存在しません。", "コピー元が存在しません。"}));
  EXPECT_FALSE(QFileInfo::exists(show + "IMG/m"));
}

// A picture that vanishes (here a link to nothing) or a disk that fills up
// halfway: the row stays outside, nothing is left under a final name, and a
// second attempt after the cause is gone copies everything.
TEST_F(DataFolderFixture, AFolderCopyThatFailsHalfwayLeavesNothingBehind) {
  MakeFile(root + "A/Trip/1.jpg", "one");
  // The link points at a file that does not exist, so reading 2.jpg fails.
  ASSERT_TRUE(QFile::link(root + "gone.jpg", root + "A/Trip/2.jpg"));
  MakeFile(root + "B/Big/1.jpg", QByteArray(64, 'x'));
  SetFolders({{true, "Trip", root + "A"}, {true, "Big", root + "B"}});
  {
    // While the limit holds, Big's 64-byte picture cannot be written.
    ScopedFileSizeLimit fullDisk(16);
    commands.CopyToDataFolder(DataListKind::Folders, All(2));
  }
  EXPECT_EQ(library.Folders()[0].Location, root + "A");
  EXPECT_EQ(library.Folders()[1].Location, root + "B");
  // Neither folder appears under IMG, not even in part.
  EXPECT_EQ(Listing(show + "IMG/"), QStringList());
  ASSERT_EQ(dialogs.informations.size(), 1);
  EXPECT_TRUE(dialogs.informations[0].endsWith("\r下記の2個はコピーできませんでした。\r\r" + root + "A/Trip\r" +
                                               root + "B/Big\r"))
      << dialogs.informations[0].toStdString();

  // With the link replaced by a real file and the limit gone, the same command copies both
  // folders, and the summary reports plain success.
  QFile::remove(root + "A/Trip/2.jpg");
  MakeFile(root + "A/Trip/2.jpg", "two");
  commands.CopyToDataFolder(DataListKind::Folders, All(2));
  EXPECT_EQ(Listing(show + "IMG/"), QStringList({"Big/", "Big/1.jpg", "Trip/", "Trip/1.jpg", "Trip/2.jpg"}));
  EXPECT_EQ(dialogs.informations.last(),
            "■データフォルダの編集■\r\r2個の画像フォルダをデータフォルダ（IMG）へコピーしました。");
}

// A copy that breaks off at any one of its pictures leaves no folder under
// the final name and no hidden work folder; running it again copies all.
// A hidden work folder that a killed copy left behind is cleared away.
TEST_F(DataFolderFixture, AFolderCopyIsCompleteOrAbsentWhereverItBreaksOff) {
  // failing picks which of the three pictures is too large for the limit, so the copy breaks off
  // at the first, middle and last picture in turn. Both folders are cleared at the start of each
  // round.
  for (int failing = 0; failing < 3; ++failing) {
    SCOPED_TRACE(failing);
    QDir(root + "A").removeRecursively();
    QDir(show + "IMG").removeRecursively();
    for (int i = 0; i < 3; ++i)
      MakeFile(root + QString("A/Trip/%1.jpg").arg(i), i == failing ? QByteArray(64, 'x') : QByteArray("ok"));
    SetFolders({{true, "Trip", root + "A"}});
    {
      ScopedFileSizeLimit fullDisk(16);
      commands.CopyToDataFolder(DataListKind::Folders, All(1));
    }
    EXPECT_EQ(library.Folders()[0].Location, root + "A");
    EXPECT_EQ(Listing(show + "IMG/"), QStringList());
    // Hidden entries are listed too, so a leftover work folder would fail this check.
    EXPECT_TRUE(QDir(show + "IMG").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    MakeFile(show + "IMG/.copying-left/0.jpg", "half");  // as a copy killed halfway leaves it
    commands.CopyToDataFolder(DataListKind::Folders, All(1));
    EXPECT_EQ(library.Folders()[0].Location, "(データフォルダ)");
    // The rerun must clear the leftover .copying-left folder as well as copy Trip, so IMG holds
    // Trip alone.
    EXPECT_EQ(QDir(show + "IMG").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Trip"});
    EXPECT_EQ(Listing(show + "IMG/"), QStringList({"Trip/", "Trip/0.jpg", "Trip/1.jpg", "Trip/2.jpg"}));
  }
}

// A termination signal during a copy: the copy stops at its next file, the
// folder half copied is removed, the rows keep their places, and no summary
// box waits for an answer. The copy can be made again afterwards.
TEST_F(DataFolderFixture, ATerminationSignalStopsTheCopyAtItsNextFile) {
  // Every SetBarValue raises the termination flag, so the request arrives as soon as the copy
  // first moves the bar. The other calls do nothing.
  class SignalAfterFirstPicture final : public ProgressWindow {
   public:
    void Open(const QString&, const QString&, bool) override {}
    void SetText(const QString&) override {}
    void Close() override {}
    bool IsShowing() const override { return false; }
    void SetBarMaximum(int) override {}
    void SetBarValue(int) override { TerminationRequestedFlag() = true; }
  } signalled;
  // This second command object uses the signalling window; the fixture's commands copy again
  // afterwards.
  DataFolderCommands stopping{library, dialogs, &view, &signalled};
  MakeFile(root + "A/Trip/1.jpg", "one");
  MakeFile(root + "A/Trip/2.jpg", "two");
  MakeFile(root + "B/Sea/1.jpg", "sea");
  SetFolders({{true, "Trip", root + "A"}, {true, "Sea", root + "B"}});

  stopping.CopyToDataFolder(DataListKind::Folders, All(2));
  // The flag is shared state, so it is cleared before the checks and before the second run.
  TerminationRequestedFlag() = false;

  // Once stopped, the command must be finished rather than left busy.
  EXPECT_FALSE(stopping.IsBusy());
  EXPECT_EQ(Listing(show + "IMG/"), QStringList());
  EXPECT_EQ(library.Folders()[0].Location, root + "A");
  EXPECT_EQ(library.Folders()[1].Location, root + "B");
  EXPECT_TRUE(dialogs.informations.isEmpty());

  // With the flag cleared, the fixture's commands copy both folders in full.
  commands.CopyToDataFolder(DataListKind::Folders, All(2));
  EXPECT_EQ(Listing(show + "IMG/"), QStringList({"Sea/", "Sea/1.jpg", "Trip/", "Trip/1.jpg", "Trip/2.jpg"}));
}

// A folder and photos named in Shift-JIS (as unzip leaves them): the copy
// keeps every byte of the names, leaves a Mac's "._" companions behind, and
// the list file stores and reads back the same bytes.
TEST_F(DataFolderFixture, NamesThatAreNotUtf8AreCopiedAndListedByteForByte) {
  const QByteArray folderName("\x97\xB7\x8D\x73");  // 旅行 in Shift-JIS
  const QByteArray photoName("\x8E\xCA\x90\x5E.jpg");  // 写真.jpg
  const QByteArray source = root.toUtf8() + "A/" + folderName;
  ASSERT_TRUE(QDir().mkpath(root + "A"));
  // mkdir and fopen take the name bytes unchanged, so the folder and its files carry names that
  // are not UTF-8.
  ASSERT_EQ(::mkdir(source.constData(), 0755), 0);
  // Each photo gets a "._" companion, which the copy must leave behind.
  for (const QByteArray& name : {photoName, QByteArray("._") + photoName}) {
    FILE* out = ::fopen((source + "/" + name).constData(), "wb");
    ASSERT_NE(out, nullptr);
    ::fputs("photo", out);
    ::fclose(out);
  }
  // DecodeFileName gives the QString form of those bytes that the library works with. NamePart and
  // ParentPart split it into the row's name and location.
  const QString folderText = DecodeFileName(source);
  SetFolders({{true, NamePart(folderText), ParentPart(folderText)}});

  commands.CopyToDataFolder(DataListKind::Folders, All(1));
  const QByteArray copied = show.toUtf8() + "IMG/" + folderName + "/";
  // Opening the copy through the decoded form of the expected bytes proves that the target name
  // kept every byte.
  EXPECT_EQ(RegularFile::Open(DecodeFileName(copied + photoName)).ReadAll(), "photo");
  EXPECT_FALSE(FileExists(DecodeFileName(copied + "._" + photoName)));
  EXPECT_EQ(library.Folders()[0], (ListEntry{true, NamePart(folderText), "(データフォルダ)"}));

  // An outside row of such a folder: stored as its own bytes, read back the same.
  library.Folders().append({true, NamePart(folderText), ParentPart(folderText)});
  // DIR.dat must begin with a UTF-8 byte order mark and hold the outside row as its raw path
  // bytes, followed by ",1" and CRLF.
  ASSERT_TRUE(library.SaveSlideshow());
  const QByteArray stored = FileBytes(show + "DIR.dat");
  EXPECT_TRUE(stored.startsWith("\xEF\xBB\xBF")) << stored.toHex().toStdString();
  EXPECT_TRUE(stored.contains(source + ",1\r\n")) << stored.toHex().toStdString();
  // Loading again gives back both rows; the outside one has the same decoded name and location.
  library.LoadSlideshow("旅行");
  ASSERT_EQ(library.Folders().size(), 2);
  EXPECT_EQ(library.Folders()[1], (ListEntry{true, NamePart(folderText), ParentPart(folderText)}));
  EXPECT_EQ(library.Folders()[0].Location, "(データフォルダ)");

  // Deleting the copy reaches the names' bytes too: nothing is left behind.
  ListSelection first;
  first.Rows = {0};
  first.Focused = 0;
  commands.DeleteFromDataFolder(DataListKind::Folders, first);
  struct stat info {};
  // lstat does not follow links, so a nonzero result means nothing at all is left at the copied
  // path.
  EXPECT_NE(::lstat(copied.constData(), &info), 0) << "the copied folder is still there";
  EXPECT_EQ(Listing(show + "IMG/"), QStringList());
}

// Copying a song also copies cover.jpg from its folder. b.mp3 shares that folder but is not
// copied, because it has no row yet. Other has no artwork, so the summary counts one artwork file.
TEST_F(DataFolderFixture, MusicCopiesCarryTheirArtworkOnce) {
  MakeFile(root + "Music/Album/a.mp3");
  MakeFile(root + "Music/Album/b.mp3");
  MakeFile(root + "Music/Album/cover.jpg");
  MakeFile(root + "Music/Other/c.wav");
  SetMusic({{true, "a.mp3", root + "Music/Album"}, {true, "c.wav", root + "Music/Other"}});
  commands.CopyToDataFolder(DataListKind::Music, All(2));
  EXPECT_EQ(Listing(show + "BGM/"),
            QStringList({"Album/", "Album/a.mp3", "Album/cover.jpg", "Other/", "Other/c.wav"}));
  // Music rows point at a subfolder below the data-folder marker, joined with a backslash.
  EXPECT_EQ(library.Bgms()[0].Location, "(データフォルダ)\\Album");
  EXPECT_EQ(library.Bgms()[1].Location, "(データフォルダ)\\Other");
  EXPECT_EQ(dialogs.informations.last(),
            "■データフォルダの編集■\r\r2個のBGMファイルをデータフォルダ（BGM）へコピーしました。"
            "\r同時に1個のアートワークファイルもコピーしました。");

  library.Bgms().append({true, "b.mp3", root + "Music/Album"});
  ListSelection third;
  third.Rows = {2};
  third.Focused = 2;
  // b.mp3 joins the existing Album folder. Its cover.jpg is already there, so the summary has no
  // artwork sentence.
  commands.CopyToDataFolder(DataListKind::Music, third);
  EXPECT_EQ(dialogs.informations.last(),
            "■データフォルダの編集■\r\r1個のBGMファイルをデータフォルダ（BGM）へコピーしました。");
}

TEST_F(DataFolderFixture, CancellingOrSelectingNothingChangesNothing) {
  MakeFile(root + "A/Trip/1.jpg");
  SetFolders({{true, "Trip", root + "A"}});
  // The "no" answer stops the first call after its question. The empty selection in the second
  // call asks nothing, so the count stays at one.
  dialogs.answer = false;
  commands.CopyToDataFolder(DataListKind::Folders, All(1));
  commands.CopyToDataFolder(DataListKind::Folders, ListSelection{});
  EXPECT_EQ(dialogs.questions.size(), 1);
  EXPECT_TRUE(dialogs.informations.isEmpty());
  EXPECT_TRUE(progress.log.isEmpty());
  // Neither call creates IMG or uses the progress window.
  EXPECT_FALSE(QFileInfo::exists(show + "IMG"));
  EXPECT_EQ(library.Folders()[0].Location, root + "A");
}

TEST_F(DataFolderFixture, DeletingFoldersNeverFollowsALinkOutOfTheSlideshow) {
  MakeFile(root + "Outside/keep.jpg", "keep");
  MakeFile(show + "IMG/Trip/1.jpg");
  MakeFile(show + "IMG/Trip/deep/x.txt");
  // Trip holds one link to an outside folder and one to an outside picture. Linked is itself a
  // link to that folder, and Gone has no folder at all.
  ASSERT_TRUE(QFile::link(root + "Outside", show + "IMG/Trip/link"));
  ASSERT_TRUE(QFile::link(root + "Outside/keep.jpg", show + "IMG/Trip/keep.jpg"));
  ASSERT_TRUE(QFile::link(root + "Outside", show + "IMG/Linked"));
  // deep loses its write permission, yet the listing below must still come back empty.
  QFile::setPermissions(show + "IMG/Trip/deep", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  SetFolders({{true, "Trip", "(データフォルダ)"}, {true, "Linked", "(データフォルダ)"},
              {true, "Gone", "(データフォルダ)"}});

  commands.DeleteFromDataFolder(DataListKind::Folders, All(3));

  EXPECT_EQ(dialogs.questions[0],
            "■データフォルダの編集■\r\r3個の画像フォルダを画像用のデータフォルダ（IMG）から削除します。\r\rよろしいですか？");
  EXPECT_EQ(Listing(show + "IMG/"), QStringList());
  // The picture outside the slideshow survives, so no link was followed.
  EXPECT_EQ(FileBytes(root + "Outside/keep.jpg"), "keep");
  EXPECT_TRUE(library.Folders().isEmpty());
  EXPECT_TRUE(library.CurrentFolderImages().isEmpty());
  // With the list now empty, the view shows its hint.
  EXPECT_TRUE(view.hintShown);
  EXPECT_EQ(dialogs.informations.last(),
            "■データフォルダの編集■\r\r3個の画像フォルダの内、"
            "\r下記の2個をデータフォルダ（IMG）から削除しました。\r\r" + show + "IMG/Trip\r" + show + "IMG/Linked\r"
            "\r下記の1個はすでに存在しないため、リストのみ更新しました。\r\r" + show + "IMG/Gone\r");
}

TEST_F(DataFolderFixture, DeletingTheLastSongOfASubfolderRemovesItWithItsArtwork) {
  MakeFile(show + "BGM/Album/a.mp3");
  MakeFile(show + "BGM/Album/b.mp3");
  MakeFile(show + "BGM/Album/cover.jpg");
  MakeFile(show + "BGM/Other/c.mp3");
  MakeFile(show + "BGM/Other/cover.jpg");
  SetMusic({{true, "a.mp3", "(データフォルダ)\\Album"}, {true, "b.mp3", "(データフォルダ)\\Album"},
            {true, "c.mp3", "(データフォルダ)\\Other"}});
  // Deleting a.mp3 leaves Album with b.mp3 and its cover. Deleting c.mp3 leaves Other with no
  // songs, so Other goes along with its cover.jpg.
  ListSelection two;
  two.Rows = {0, 2};
  two.Focused = 2;
  commands.DeleteFromDataFolder(DataListKind::Music, two);
  EXPECT_EQ(Listing(show + "BGM/"), QStringList({"Album/", "Album/b.mp3", "Album/cover.jpg"}));
  ASSERT_EQ(library.Bgms().size(), 1);
  EXPECT_EQ(library.Bgms()[0].Name, "b.mp3");
  // The one row left becomes current.
  EXPECT_EQ(library.CurrentBgmIndex(), 0);
  EXPECT_EQ(dialogs.informations.last(),
            "■データフォルダの編集■\r\r2個のBGMファイルをデータフォルダ（BGM）から削除しました。");
}

// Messages run during the copy; a list changed meanwhile is left as it now
// is, apart from rows that are still the ones the command began with.
TEST(DataFolderCommandsDuringEdits, RowsChangedMeanwhileAreLeftAlone) {
  class EditingDialogs final : public UserDialogs {
   public:
    void ShowInformation(const QString&) override {}
    void ShowError(const QString&) override {}
    bool AskYesNo(const QString&) override { return true; }
    void ProcessPendingMessages() override {
      // std::exchange empties edit before calling it, so the edit runs once and later message
      // pumps do nothing.
      if (edit) std::exchange(edit, nullptr)();
    }
    std::function<void()> edit;
  };
  QTemporaryDir dir;
  const QString root = dir.path() + "/";
  QDir().mkpath(root + "CD/SlideShow/旅行");
  MakeFile(root + "A/Trip/1.jpg");
  MakeFile(root + "B/Park/1.jpg");
  EditingDialogs dialogs;
  SlideshowLibrary library(root + "CD/", dialogs);
  library.SetRunMode(RunMode::CdMaking);
  library.LoadSlideshow("旅行");
  library.Folders() = {{true, "Trip", root + "A"}, {true, "Park", root + "B"}};
  library.SetCurrentFolderIndex(0);
  // No view and no progress window are given.
  DataFolderCommands commands(library, dialogs, nullptr, nullptr);
  // The edit removes the Trip row while the copy is running.
  dialogs.edit = [&] { library.Folders().removeFirst(); };
  commands.CopyToDataFolder(DataListKind::Folders, ListSelection{{0, 1}, 0});
  ASSERT_EQ(library.Folders().size(), 1);
  // Park moved from row 1 to row 0, so its row keeps its outside location even though IMG/Park was
  // copied.
  EXPECT_EQ(library.Folders()[0], (ListEntry{true, "Park", root + "B"}));
  EXPECT_TRUE(QFileInfo::exists(root + "CD/SlideShow/旅行/IMG/Park/1.jpg"));
}

// A music row lies in the data folder below the marker; a folder row only at it.
TEST(DataFolderRows, MusicBelowTheMarkerFoldersOnlyAtIt) {
  // A music row whose location is the marker, a backslash and a subfolder counts as in the data
  // folder; the same location on a folder row does not.
  EXPECT_TRUE(IsDataFolderRow(DataListKind::Music, {true, "a.mp3", "(データフォルダ)\\Album"}));
  EXPECT_FALSE(IsDataFolderRow(DataListKind::Folders, {true, "a", "(データフォルダ)\\Album"}));
}

}  // namespace
