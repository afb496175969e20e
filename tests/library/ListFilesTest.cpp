/*
 * Checks reading and writing of the slideshow list files: folder rows in DIR.dat, music rows in
 * BGM.dat and the slideshow catalogue. Each test writes a list file into a temporary slideshow
 * folder, reads it back, and compares the rows, the real paths they resolve to and the lines they
 * would be saved as. The cases cover quoting, check flags, rows in the slideshow's own data
 * folder, paths that climb out of it, two encodings, damaged bytes and a failed write.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTemporaryFile>

#include "library/ListFiles.h"
#include "platform/Cp932.h"
#include "platform/ScopedFileSizeLimit.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Every test works in a fresh temporary folder holding the slideshow folder that DIR.dat and
// BGM.dat sit in.
struct ListFilesFixture : ::testing::Test {
  QTemporaryDir dir;
  QString base = dir.path();
  QString slideshowFolder = base + "/SlideShow/旅行/";
  QString dirDat = slideshowFolder + "DIR.dat";
  QString bgmDat = slideshowFolder + "BGM.dat";
  FakeUserDialogs dialogs;

  void SetUp() override { QDir().mkpath(slideshowFolder); }
  // A fatal assertion inside a helper returns from the helper only, so the test goes on after a
  // failed write.
  void WriteLines(const QString& path, const QStringList& lines) { ASSERT_TRUE(WriteTextLines(path, lines)); }
};

// A line is a path with an optional check field, quoted when the path holds a comma, and becomes a
// name and its parent location: "a,b" under My Photos keeps its comma. A missing folder is kept
// and marked, while empty folders, folders without images, a vanished data folder and a Windows
// path are dropped.
TEST_F(ListFilesFixture, FolderRowsLoadWithNameLocationAndCheckMark) {
  MakeImageFolder(base + "/Photos/Trip");
  MakeImageFolder(base + "/My Photos/a,b");
  MakeImageFolder(slideshowFolder + "IMG/Data Trip");
  QDir().mkpath(base + "/Photos/Empty");
  MakeFile(base + "/Photos/NoImages/readme.txt");
  WriteLines(dirDat, {
                         base + "/Photos/Trip,0",
                         base + "/Photos/Trip",                     // no comma: checked
                         "\"" + base + "/My Photos/a,b\",1",
                         "\"Data Trip\",1",
                         base + "/Photos/Trip,1,extra",             // more than two fields: unchecked
                         base + "/Photos/Trip,yes",                 // malformed flag: unchecked
                         base + "/Photos/Empty,1",                  // no images: dropped
                         base + "/Photos/NoImages,1",
                         base + "/Photos/Gone,1",                   // missing: kept, marked
                         "Gone Data,1",                             // a data folder that is gone: dropped
                         "C:\\Photos\\Trip,1",                      // a Windows path names nothing here
                         "",
                     });
  const FolderList list = ReadFolderListFile(dirDat, slideshowFolder, &dialogs);
  const FolderList expected = {
      {false, "Trip", base + "/Photos"},
      {true, "Trip", base + "/Photos"},
      {true, "a,b", base + "/My Photos"},
      {true, "Data Trip", "(データフォルダ)"},
      {false, "Trip", base + "/Photos"},
      {false, "Trip", base + "/Photos"},
      {true, "Gone", base + "/Photos", true},
  };
  ASSERT_EQ(list.size(), expected.size());
  for (int i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;
  EXPECT_EQ(dialogs.pendingMessageRuns, 12);
  // A marker row resolves under the slideshow's IMG folder.
  EXPECT_EQ(ResolveFolderEntryPath(list[3], slideshowFolder), slideshowFolder + "IMG/Data Trip");
}

// Quotes inside a quoted field are doubled, and reading then writing gives back the same lines.
TEST_F(ListFilesFixture, FolderListRoundTripsThroughDirDat) {
  MakeImageFolder(base + "/Photos/Trip");
  MakeImageFolder(base + "/My \"Best\" Photos/x");
  MakeImageFolder(slideshowFolder + "IMG/Trip");
  const QStringList lines = {base + "/Photos/Trip,0", "\"" + base + "/My \"\"Best\"\" Photos/x\",1", "Trip,1"};
  WriteLines(dirDat, lines);
  const FolderList list = ReadFolderListFile(dirDat, slideshowFolder, nullptr);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(FolderListLines(list), lines);
  ASSERT_TRUE(WriteListFile(dirDat, FolderListLines(list), dialogs));
  EXPECT_EQ(ReadTextLines(dirDat), lines);
  ASSERT_TRUE(WriteListFile(dirDat, {}, dialogs));
  EXPECT_EQ(FileBytes(dirDat), QByteArray()) << "an empty list gives an empty file";
}

// A folder right under / has location "/" and is written back as "/tmp", not with a doubled slash;
// trailing spaces on name and location are dropped when saving.
TEST_F(ListFilesFixture, FolderDirectlyBelowTheRootKeepsTheRootSeparator) {
  // A folder row "/tmp": an image directly in /tmp makes it a row.
  QTemporaryFile image(QStringLiteral("/tmp/brinmora-list-XXXXXX.jpg"));
  ASSERT_TRUE(image.open());
  ASSERT_FALSE(image.fileName().isEmpty());  // gives the unnamed file its name
  WriteLines(dirDat, {"/tmp,1"});
  const FolderList list = ReadFolderListFile(dirDat, slideshowFolder, nullptr);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].Name, "tmp");
  EXPECT_EQ(list[0].Location, "/");
  EXPECT_EQ(FolderListLines(list), QStringList{"/tmp,1"});
  EXPECT_EQ(FolderListLines({{true, "Trip", "/"}}), QStringList{"/Trip,1"});
  EXPECT_EQ(FolderListLines({{true, "Trip  ", "/Photos  "}}), QStringList{"/Photos/Trip,1"});
}

// Data-folder music is read with either separator, shown as the marker plus a backslash path, and
// written back with backslashes. The missing file under Music is kept and marked, while the
// drive-letter path is dropped, leaving five rows.
TEST_F(ListFilesFixture, MusicRowsInTheDataFolderKeepBackslashesInTheFile) {
  MakeFile(slideshowFolder + "BGM/Album/song.mp3");
  MakeFile(slideshowFolder + "BGM/Other/b.wav");
  MakeFile(slideshowFolder + "BGM/loose.mid");
  MakeFile(base + "/Music/My Song.mp3");
  WriteLines(bgmDat, {"Album\\song.mp3,1", "Other/b.wav,0", "loose.mid,1", "\"" + base + "/Music/My Song.mp3\",1",
                      base + "/Music/gone.mp3,1", "D:\\Music\\x.mp3,1"});
  const BgmList list = ReadBgmListFile(bgmDat, slideshowFolder, nullptr);
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list[0], (ListEntry{true, "song.mp3", "(データフォルダ)\\Album"}));
  EXPECT_EQ(list[1], (ListEntry{false, "b.wav", "(データフォルダ)\\Other"}));
  EXPECT_EQ(list[2], (ListEntry{true, "loose.mid", "(データフォルダ)\\"}));
  EXPECT_EQ(list[3], (ListEntry{true, "My Song.mp3", base + "/Music"}));
  EXPECT_EQ(list[4], (ListEntry{true, "gone.mp3", base + "/Music", true})) << "missing: kept, marked";
  EXPECT_EQ(ResolveBgmEntryPath(list[0], slideshowFolder), slideshowFolder + "BGM/Album/song.mp3");
  EXPECT_EQ(ResolveBgmEntryPath(list[2], slideshowFolder), slideshowFolder + "BGM/loose.mid");
  EXPECT_EQ(BgmListLines(list), (QStringList{"Album\\song.mp3,1", "Other\\b.wav,0", "loose.mid,1",
                                             "\"" + base + "/Music/My Song.mp3\",1", base + "/Music/gone.mp3,1"}));
}

// Rows with a ".." step are dropped even when, like Album\..\Album\s.mp3, they would land back
// inside, and "." is dropped too; "..x", whose dots are part of a name, survives alongside Trip.
TEST_F(ListFilesFixture, RelativeRowsNeverLeadOutOfTheDataFolder) {
  MakeImageFolder(slideshowFolder + "IMG/Trip");
  MakeImageFolder(slideshowFolder + "IMG/Trip/..x");
  MakeFile(slideshowFolder + "a.jpg");  // makes the slideshow folder itself hold an image
  MakeFile(slideshowFolder + "BGM/Album/s.mp3");
  // A real file one level up, so a row that escaped would have something to find.
  MakeFile(base + "/SlideShow/x.mp3");
  WriteLines(dirDat, {"..,1", "Trip/..,1", "..\\..\\..,1", ".,1", "Trip/..x,1", "Trip,1"});
  WriteLines(bgmDat, {"..\\..\\x.mp3,1", "Album\\..\\Album\\s.mp3,1", "Album\\s.mp3,1"});
  const FolderList folders = ReadFolderListFile(dirDat, slideshowFolder, nullptr);
  ASSERT_EQ(folders.size(), 2);
  EXPECT_EQ(folders[0].Name, "..x");
  EXPECT_EQ(folders[1].Name, "Trip");
  const BgmList bgms = ReadBgmListFile(bgmDat, slideshowFolder, nullptr);
  ASSERT_EQ(bgms.size(), 1);
  EXPECT_EQ(bgms[0].Name, "s.mp3");
}

// The same line stored as CP932 and as UTF-8 with a byte order mark gives equal rows.
TEST_F(ListFilesFixture, ListsStoredAsUtf8AndCp932ReadTheSame) {
  MakeImageFolder(base + "/写真/ソ表");
  const QString line = base + "/写真/ソ表,1";
  MakeFile(dirDat, EncodeCp932(line + "\r\n"));
  FolderList cp932 = ReadFolderListFile(dirDat, slideshowFolder, nullptr);
  MakeFile(dirDat, QByteArray("\xEF\xBB\xBF") + (line + "\r\n").toUtf8());
  FolderList utf8 = ReadFolderListFile(dirDat, slideshowFolder, nullptr);
  ASSERT_EQ(cp932.size(), 1);
  EXPECT_EQ(cp932, utf8);
  EXPECT_EQ(cp932[0].Name, "ソ表");
}

// Damaged bytes, stray quotes and empty fields are skipped line by line, and the one good folder
// line after them still loads; the music reader keeps no row at all, and a missing file reads as
// an empty list.
TEST_F(ListFilesFixture, MalformedListFilesLoadWithoutCrashing) {
  MakeImageFolder(base + "/Photos/Trip");
  const char raw[] = "\x81,\x00\"\"\",,,\r\r\n\xFF\xFE\xFD\n\"\n,\n\x81";
  // sizeof counts the closing NUL, hence minus one; building from a length keeps the embedded zero
  // byte that a plain C string would end at.
  QByteArray junk(raw, sizeof raw - 1);
  junk += "\n";
  junk += (base + "/Photos/Trip,1\n").toUtf8();
  MakeFile(dirDat, junk);
  MakeFile(bgmDat, junk);
  const FolderList folders = ReadFolderListFile(dirDat, slideshowFolder, nullptr);
  ASSERT_EQ(folders.size(), 1);
  EXPECT_EQ(folders[0].Name, "Trip");
  EXPECT_TRUE(ReadBgmListFile(bgmDat, slideshowFolder, nullptr).isEmpty());
  EXPECT_TRUE(ReadFolderListFile(base + "/none.dat", slideshowFolder, nullptr).isEmpty());
}

// The size limit lasts for the inner block only; within it the write fails, the old content stays
// and one error names the file.
TEST_F(ListFilesFixture, FailedListWriteIsReportedAndKeepsTheOldFile) {
  WriteLines(dirDat, {"/a,1"});
  {
    ScopedFileSizeLimit full;
    EXPECT_FALSE(WriteListFile(dirDat, {"/a/long/path/to/something,1", "/b,0"}, dialogs));
  }
  EXPECT_EQ(ReadTextLines(dirDat), QStringList{"/a,1"});
  EXPECT_EQ(dialogs.errors, QStringList{dirDat + " に書き込めません"});
}

// Empty names, "." and "..", and names with either slash are skipped, while a repeated name is
// kept, as the second 旅行 shows.
TEST_F(ListFilesFixture, CatalogueSkipsNamesThatCannotBeSlideshows) {
  const QString path = base + "/SlideShow/SlideShow.dat";
  WriteLines(path, {"旅行", "", ".", "..", "../outside", "a/b", "a\\b", "家族", "旅行"});
  EXPECT_EQ(ReadSlideshowCatalogFile(path), (QStringList{"旅行", "家族", "旅行"}));
  EXPECT_TRUE(ReadSlideshowCatalogFile(base + "/missing.dat").isEmpty());
}

}  // namespace
