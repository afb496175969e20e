/*
 * Tests SlideshowLibrary: choosing and creating slideshow names, loading DIR.dat, BGM.dat and
 * Slide.ini into lists and options, and applying resume points. It also covers dropping folders
 * that lost their images, saving and failed saves, CD-play mode, display colours and rows on a
 * drive that is not attached. The fixture provides a temporary program folder and a
 * FakeLibraryView whose recorded calls, caption, label and hint the tests inspect. MakeSlideshow
 * writes three folder rows and three music rows. ResumeIni points the resume at the second image
 * of the third folder and at the second track.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "engine/PlayListBuilder.h"
#include "library/FakeLibraryView.h"
#include "library/LibraryTexts.h"
#include "library/PlayLists.h"
#include "library/SlideshowLibrary.h"
#include "platform/IniFile.h"
#include "platform/ScopedFileSizeLimit.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

struct LibraryFixture : ::testing::Test {
  QTemporaryDir dir;
  QString programFolder = dir.path() + "/";
  QString photos = dir.path() + "/Photos/";
  FakeUserDialogs dialogs;
  FakeLibraryView view;
  // Constructed after dialogs, which it takes, because members are built in declaration order.
  SlideshowLibrary library{programFolder, dialogs};

  void SetUp() override { library.SetView(&view); }

  QString Folder(const QString& name) { return programFolder + "SlideShow/" + name + "/"; }

  // A slideshow with the folder rows Photos/A, B, C (images a.jpg, b.jpg,
  // c.jpg each) and the music rows m1.mp3, m2.mp3, m3.mp3.
  void MakeSlideshow(const QString& name, const QStringList& slideIni) {
    QDir().mkpath(Folder(name));
    QStringList dirLines, bgmLines;
    for (const char* f : {"A", "B", "C"}) {
      for (const char* img : {"a.jpg", "b.jpg", "c.jpg"}) MakeFile(photos + f + "/" + img);
      dirLines.append(photos + f + ",1");
    }
    for (const char* m : {"m1.mp3", "m2.mp3", "m3.mp3"}) {
      MakeFile(dir.path() + "/Music/" + m);
      bgmLines.append(dir.path() + "/Music/" + m + ",1");
    }
    ASSERT_TRUE(WriteTextLines(Folder(name) + "DIR.dat", dirLines));
    ASSERT_TRUE(WriteTextLines(Folder(name) + "BGM.dat", bgmLines));
    // An empty list writes no Slide.ini, so every option keeps its default.
    if (!slideIni.isEmpty()) {
      ASSERT_TRUE(WriteTextLines(Folder(name) + "Slide.ini", slideIni));
    }
  }

  // C is folder row 2, b.jpg is image 1 of C and m2.mp3 is music row 1; these are the indexes the
  // resume tests expect.
  QStringList ResumeIni(const QString& dirOrder, const QString& imgOrder, const QString& bgmOrder) {
    return {"[Option]", "cbDir=" + dirOrder, "cbImg=" + imgOrder, "cbBGM=" + bgmOrder, "[List]",
            "LastPlayName=" + photos + "C/b.jpg", "LastPlayDir=" + photos + "C",
            "LastPlayBGM=" + dir.path() + "/Music/m2.mp3"};
  }
};

// An empty name takes the first unused three-digit number: 001 and 002 exist, so 003 is chosen and
// its folder created. The catalog holds only that name, the start hint shows and both indexes are
// -1 because the lists are empty.
TEST_F(LibraryFixture, EmptyNameCreatesTheFirstFreeUntitledSlideshow) {
  QDir().mkpath(Folder("無題001"));
  QDir().mkpath(Folder("無題002"));
  library.LoadSlideshow(QString());
  EXPECT_EQ(library.CurrentName(), "無題003");
  EXPECT_TRUE(QDir(Folder("無題003")).exists());
  EXPECT_EQ(view.caption, " Brinmora [無題003]");
  EXPECT_EQ(view.label, "現在のスライドショー ： 無題003");
  EXPECT_EQ(library.Catalog(), QStringList{"無題003"});
  EXPECT_EQ(library.CatalogIndex(), 0);
  EXPECT_TRUE(library.IsLoaded());
  EXPECT_TRUE(view.hintShown);
  EXPECT_EQ(view.hint, kStartHintText);
  EXPECT_EQ(library.CurrentFolderIndex(), -1);
  EXPECT_EQ(library.CurrentBgmIndex(), -1);
}

// With every number from 1 to 100 taken, the bare name is used and no folder is created for it.
TEST_F(LibraryFixture, AllUntitledNamesTakenGivesTheBareNameWithoutFolder) {
  for (int n = 1; n <= 100; ++n) QDir().mkpath(Folder(QStringLiteral("無題%1").arg(n, 3, 10, QLatin1Char('0'))));
  library.LoadSlideshow(QString());
  EXPECT_EQ(library.CurrentName(), "無題");
  EXPECT_FALSE(QDir(Folder("無題")).exists());
}

// Dot names and names with a slash or backslash fall back to an untitled name, and nothing is
// created outside the library.
TEST_F(LibraryFixture, NamesOutsideTheLibraryAreNeverUsed) {
  for (const char* bad : {"..", ".", "../escape", "a/b", "a\\b"}) {
    library.LoadSlideshow(QString::fromUtf8(bad));
    EXPECT_TRUE(library.CurrentName().startsWith("無題")) << bad;
  }
  EXPECT_FALSE(QDir(dir.path() + "/escape").exists());
}

TEST_F(LibraryFixture, LoadingShowsOptionsListsImagesAndCaptionsInOrder) {
  MakeSlideshow("旅行", {"[Option]", "Interval=3"});
  library.SetCatalog({"家族", "旅行"});
  // Cleared after SetCatalog so that only the calls made by loading are compared, in their order.
  view.calls.clear();
  library.LoadSlideshow("旅行");
  EXPECT_EQ(library.Options().Interval, 3);
  EXPECT_EQ(library.Folders().size(), 3);
  EXPECT_EQ(library.Bgms().size(), 3);
  EXPECT_EQ(library.CurrentFolderIndex(), 0);
  EXPECT_EQ(library.CurrentFolderImages(), (QStringList{photos + "A/a.jpg", photos + "A/b.jpg", photos + "A/c.jpg"}));
  EXPECT_EQ(library.CurrentImageIndex(), 0);
  EXPECT_FALSE(view.hintShown);
  EXPECT_EQ(library.Catalog(), (QStringList{"家族", "旅行"})) << "a listed name is selected, not added";
  EXPECT_EQ(library.CatalogIndex(), 1);
  EXPECT_EQ(view.calls, (QStringList{"options", "folders", "bgms", "reset", "images", "pagejump", "music", "catalog",
                                     "caption"}));
  EXPECT_EQ(view.handedOverBgm, "") << "no resume music: nothing handed over";
}

// A folder resume needs a continuing folder order and an image order other than shuffling all
// images. An image resume also needs the "選択位置から" image order, and it only lands when the folder
// resume reached C. The music resume applies for ループ and 昇順（選択位置から） but not for shuffle or 先頭から.
TEST_F(LibraryFixture, ResumePointsApplyForTheOrdersThatContinue) {
  struct Case {
    const char *dirOrder, *imgOrder, *bgmOrder;
    int folder, image, bgm;
  };
  const std::vector<Case> cases = {
      {"ループ", "昇順（選択位置から）", "ループ", 2, 1, 1},
      {"昇順（選択位置から）", "昇順（選択位置から）", "昇順（選択位置から）", 2, 1, 1},
      {"ループ", "昇順（先頭から）", "シャッフル", 2, 0, 0},
      {"シャッフル", "昇順（選択位置から）", "昇順（先頭から）", 0, 0, 0},
      {"ループ", "シャッフル（全画像）", "ループ", 0, 0, 1},
  };
  for (const Case& c : cases) {
    // Each case rewrites the same slideshow's files, and LoadSlideshow rereads them.
    MakeSlideshow("s", ResumeIni(c.dirOrder, c.imgOrder, c.bgmOrder));
    library.LoadSlideshow("s");
    EXPECT_EQ(library.CurrentFolderIndex(), c.folder) << c.dirOrder << " " << c.imgOrder;
    EXPECT_EQ(library.CurrentImageIndex(), c.image) << c.dirOrder << " " << c.imgOrder;
    EXPECT_EQ(library.CurrentBgmIndex(), c.bgm) << c.bgmOrder;
  }
}

// The resume point is consumed by the load that applied it. Reloading the lists or rebuilding the
// images starts at 0, while a new LoadSlideshow applies it again.
TEST_F(LibraryFixture, ResumePointsActOncePerLoad) {
  MakeSlideshow("s", ResumeIni("ループ", "昇順（選択位置から）", "ループ"));
  library.LoadSlideshow("s");
  ASSERT_EQ(library.CurrentFolderIndex(), 2);
  library.LoadFolderList();
  library.LoadBgmList();
  EXPECT_EQ(library.CurrentFolderIndex(), 0);
  EXPECT_EQ(library.CurrentBgmIndex(), 0);
  library.SetCurrentFolderIndex(2);
  library.BuildCurrentFolderImages();
  EXPECT_EQ(library.CurrentImageIndex(), 0);
  library.LoadSlideshow("s");
  EXPECT_EQ(library.CurrentFolderIndex(), 2);
  EXPECT_EQ(library.CurrentImageIndex(), 1);
}

// Resume targets that match no row leave each index at 0 and hand over no music.
TEST_F(LibraryFixture, MissingResumeTargetsAreIgnored) {
  MakeSlideshow("s", {"[Option]", "cbDir=ループ", "cbImg=昇順（選択位置から）", "cbBGM=ループ", "[List]",
                      "LastPlayName=" + photos + "C/gone.jpg", "LastPlayDir=" + photos + "Gone",
                      "LastPlayBGM=" + dir.path() + "/Music/gone.mp3"});
  library.LoadSlideshow("s");
  EXPECT_EQ(library.CurrentFolderIndex(), 0);
  EXPECT_EQ(library.CurrentImageIndex(), 0);
  EXPECT_EQ(library.CurrentBgmIndex(), 0);
  EXPECT_EQ(view.handedOverBgm, "");
}

// The last track is handed to the view only while UseBGM is on. Rewriting through IniFile keeps
// the other keys, so only that switch changes.
TEST_F(LibraryFixture, LastPlayedMusicIsHandedOverOnlyWhenMusicIsOn) {
  MakeSlideshow("s", ResumeIni("ループ", "昇順（先頭から）", "ループ"));
  library.LoadSlideshow("s");
  EXPECT_EQ(view.handedOverBgm, dir.path() + "/Music/m2.mp3");
  IniFile ini(Folder("s") + "Slide.ini");
  ini.WriteBool("Option", "UseBGM", false);
  ASSERT_TRUE(ini.Save());
  library.LoadSlideshow("s");
  EXPECT_EQ(view.handedOverBgm, "");
}

// Once the current folder has no images, rebuilding shows one message naming it, removes the row
// and moves to the next folder, which becomes index 0.
TEST_F(LibraryFixture, AFolderThatLostItsImagesIsReportedAndRemoved) {
  MakeSlideshow("s", {});
  library.LoadSlideshow("s");
  QFile::remove(photos + "A/a.jpg");
  QFile::remove(photos + "A/b.jpg");
  QFile::remove(photos + "A/c.jpg");
  library.BuildCurrentFolderImages();
  EXPECT_EQ(dialogs.informations,
            QStringList{photos + "A\r\r上記の選択フォルダ内には対応形式の画像ファイルがありません。\r"
                                 "フォルダリストの登録から削除します。"});
  ASSERT_EQ(library.Folders().size(), 2);
  EXPECT_EQ(library.Folders()[0].Name, "B");
  EXPECT_EQ(library.CurrentFolderIndex(), 0);
  EXPECT_EQ(library.CurrentFolderImages().first(), photos + "B/a.jpg");

  // Every folder emptied: all rows go, one message each, and no images remain.
  for (const char* f : {"B", "C"}) {
    for (const char* img : {"a.jpg", "b.jpg", "c.jpg"}) QFile::remove(photos + f + "/" + img);
  }
  // B and C go in turn on one rebuild, adding two messages to the first, and the index ends at -1.
  library.BuildCurrentFolderImages();
  EXPECT_EQ(dialogs.informations.size(), 3);
  EXPECT_TRUE(library.Folders().isEmpty());
  EXPECT_EQ(library.CurrentFolderIndex(), -1);
  EXPECT_TRUE(library.CurrentFolderImages().isEmpty());
}

// Saving recreates the deleted slideshow folder, writes the unchecked row as ",0" and stores the
// changed Interval.
TEST_F(LibraryFixture, SaveWritesListsAndOptionsAndRecreatesADeletedFolder) {
  MakeSlideshow("s", {});
  library.LoadSlideshow("s");
  library.Folders()[1].IsChecked = false;
  library.Options().Interval = 12;
  QDir(Folder("s")).removeRecursively();
  ASSERT_TRUE(library.SaveSlideshow());
  EXPECT_EQ(ReadTextLines(Folder("s") + "DIR.dat"),
            (QStringList{photos + "A,1", photos + "B,0", photos + "C,1"}));
  EXPECT_EQ(ReadTextLines(Folder("s") + "BGM.dat")->size(), 3);
  EXPECT_EQ(IniFile(Folder("s") + "Slide.ini").ReadInteger("Option", "Interval", 0), 12);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(LibraryFixture, FailedSaveIsReportedAndKeepsTheOldFiles) {
  MakeSlideshow("s", {"[Option]", "Interval=5"});
  library.LoadSlideshow("s");
  const QByteArray dirBefore = FileBytes(Folder("s") + "DIR.dat");
  const QByteArray iniBefore = FileBytes(Folder("s") + "Slide.ini");
  library.Folders()[0].IsChecked = false;
  library.Options().Interval = 9;
  {
    // While this guard is alive, file writes fail, as the checks below show.
    ScopedFileSizeLimit full;
    EXPECT_FALSE(library.SaveSlideshow());
  }
  // A failed save leaves each old file's bytes intact and reports each of the three files once, in
  // the order they are written.
  EXPECT_EQ(FileBytes(Folder("s") + "DIR.dat"), dirBefore);
  EXPECT_EQ(FileBytes(Folder("s") + "Slide.ini"), iniBefore);
  EXPECT_EQ(dialogs.errors, (QStringList{Folder("s") + "DIR.dat に書き込めません",
                                         Folder("s") + "BGM.dat に書き込めません",
                                         Folder("s") + "Slide.ini に書き込めません"}));
}

// In CD-play mode the untitled name is chosen without creating anything, and both saves report
// success without writing; the SlideShow folder never appears.
TEST_F(LibraryFixture, CdPlayModeWritesAndCreatesNothing) {
  library.SetRunMode(RunMode::CdPlay);
  library.LoadSlideshow(QString());
  EXPECT_EQ(library.CurrentName(), "無題001");
  EXPECT_EQ(view.caption, " Brinmora - CD再生モード [無題001]");
  EXPECT_TRUE(library.SaveSlideshow());
  EXPECT_TRUE(library.SaveCatalog());
  EXPECT_FALSE(QDir(programFolder + "SlideShow").exists());
}

// Colours are taken from Slide.ini on load only after DisplayWindowCreated. The "1.2" argument
// returns the colours to their defaults except the slide-name pair, and sets BkColor to 0.
TEST_F(LibraryFixture, DisplayColoursAreReadOnLoadOnceTheDisplayExists) {
  MakeSlideshow("a", {"[Color]", "GNameColor=1", "SlideNameColor=2"});
  MakeSlideshow("b", {"[Color]", "GNameColor=3"});
  library.LoadSlideshow("a");
  EXPECT_EQ(library.Options().Colours.GNameColor, DisplayColours().GNameColor) << "no display window yet";
  library.DisplayWindowCreated("1.3");
  EXPECT_EQ(library.Options().Colours.GNameColor, 1u);
  library.LoadSlideshow("b");
  EXPECT_EQ(library.Options().Colours.GNameColor, 3u);
  library.LoadSlideshow("a");
  library.Options().BkColor = 5;
  library.DisplayWindowCreated("1.2");
  EXPECT_EQ(library.Options().Colours.GNameColor, DisplayColours().GNameColor) << "older settings reset";
  EXPECT_EQ(library.Options().Colours.SlideNameColor, 2u) << "except the slide-name pair";
  EXPECT_EQ(library.Options().BkColor, 0u);
}

// Unreadable bytes in all three files still load: the name is kept, no folder rows are taken and
// Interval keeps its default of 8.
TEST_F(LibraryFixture, MalformedFilesLoadWithDefaults) {
  QDir().mkpath(Folder("s"));
  const char junk[] = "\xFF\x00,\"\"\",\x81\r\n[Option\r\nInterval=abc\r\n,,,\r\n\x82";
  for (const char* f : {"DIR.dat", "BGM.dat", "Slide.ini"}) MakeFile(Folder("s") + f, QByteArray(junk, sizeof junk - 1));
  library.LoadSlideshow("s");
  EXPECT_EQ(library.CurrentName(), "s");
  EXPECT_TRUE(library.Folders().isEmpty());
  EXPECT_EQ(library.Options().Interval, 8);
}

// A drive that is not attached at start: its rows stay in the lists, marked,
// and in the files byte for byte; no box, no row lost. Once the drive is
// back they load unmarked and play.
TEST_F(LibraryFixture, RowsOnADriveNotAttachedStayAndPlayWhenItIsBack) {
  const QString drive = dir.path() + "/Drive/";
  const QString music = dir.path() + "/Music/";
  MakeImageFolder(photos + "A");
  MakeFile(music + "m1.mp3");
  QDir().mkpath(Folder("旅行"));
  ASSERT_TRUE(WriteTextLines(Folder("旅行") + "DIR.dat", {drive + "Trip,1", photos + "A,0"}));
  ASSERT_TRUE(WriteTextLines(Folder("旅行") + "BGM.dat", {drive + "song.mp3,1", music + "m1.mp3,1"}));
  const QByteArray dirBefore = FileBytes(Folder("旅行") + "DIR.dat");
  const QByteArray bgmBefore = FileBytes(Folder("旅行") + "BGM.dat");

  library.LoadSlideshow("旅行");
  ASSERT_EQ(library.Folders().size(), 2);
  // The fourth field marks the row as missing; the row keeps its checked flag and absolute path.
  EXPECT_EQ(library.Folders()[0], (ListEntry{true, "Trip", dir.path() + "/Drive", true}));
  EXPECT_FALSE(library.Folders()[1].Missing);
  ASSERT_EQ(library.Bgms().size(), 2);
  EXPECT_EQ(library.Bgms()[0], (ListEntry{true, "song.mp3", dir.path() + "/Drive", true}));
  // The current folder is row 0, the missing one, so there are no images and, unlike a folder that
  // lost its images, no message and no removal.
  EXPECT_TRUE(library.CurrentFolderImages().isEmpty()) << "the missing current folder shows nothing";
  EXPECT_TRUE(dialogs.informations.isEmpty()) << dialogs.informations.join(" | ").toStdString();
  // Saving writes both files back byte for byte, so the missing marks are not stored and the
  // unchecked row survives.
  EXPECT_TRUE(library.SaveSlideshow());
  EXPECT_EQ(FileBytes(Folder("旅行") + "DIR.dat"), dirBefore);
  EXPECT_EQ(FileBytes(Folder("旅行") + "BGM.dat"), bgmBefore);

  MakeImageFolder(drive + "Trip");
  MakeFile(drive + "song.mp3");
  // Once the drive's files exist, reloading clears the marks and the folder's image shows.
  library.LoadSlideshow("旅行");
  EXPECT_FALSE(library.Folders()[0].Missing);
  EXPECT_FALSE(library.Bgms()[0].Missing);
  EXPECT_EQ(library.CurrentFolderImages(), QStringList{drive + "Trip/a.jpg"});
  PlayListSources sources{library.Folders(), library.Bgms(), {0}, {0}};
  sources.SlideshowFolder = Folder("旅行");
  PlayListEnvironment env{dialogs};
  PlayLists lists;
  // The image play list holds only Trip, because the Photos/A row is unchecked; both checked
  // tracks play in list order.
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  EXPECT_EQ(lists.ImagePlayList, QStringList{drive + "Trip/a.jpg"});
  EXPECT_EQ(lists.BgmPlayList, (QStringList{drive + "song.mp3", music + "m1.mp3"}));
}

}  // namespace
