/*
 * Tests how slideshow play lists are started from marked folder and music rows, using temporary
 * folders of files with mixed-case extensions. StartPlayLists reads the rows and the chosen orders
 * from PlayListSources and fills PlayLists with folders, images, music and start indices.
 * Recording fakes capture dialog texts, message pumps and progress steps. Two lambdas in the
 * environment report whether the display is showing and count requests for the next folder.
 * Further tests check how evenly ShuffleCopy orders items, the label calls made by
 * ReshuffleAllImages, and that the peek functions name the first image of a rebuild without
 * drawing from the random sequence.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "engine/LoadingLabel.h"
#include "engine/PlayListBuilder.h"
#include "engine/PlayListTexts.h"
#include "engine/ShuffleCopy.h"
#include "library/OptionItems.h"
#include "platform/ProgressWindow.h"
#include "platform/Random.h"
#include "platform/UserDialogs.h"

namespace {

// Both information and error texts go into infos, so a test can tell exactly which messages a
// start would have shown. Every question is answered yes.
class RecordingDialogs : public UserDialogs {
 public:
  void ShowInformation(const QString& text) override { infos << text; }
  void ShowError(const QString& text) override { infos << text; }
  bool AskYesNo(const QString&) override { return true; }
  void ProcessPendingMessages() override { ++pumps; }
  QStringList infos;
  int pumps = 0;
};

// Records the title and every text in call order. Open fails the test if a progress bar is
// requested.
class RecordingProgress : public ProgressWindow {
 public:
  void Open(const QString& title, const QString& text, bool withBar) override {
    showing = true;
    steps << title << text;
    EXPECT_FALSE(withBar);
  }
  void SetText(const QString& text) override { steps << text; }
  void Close() override { showing = false; }
  bool IsShowing() const override { return showing; }
  QStringList steps;
  bool showing = false;
};

class PlayListsTest : public ::testing::Test {
 protected:
  // The environment receives both fakes and two callbacks: the first reports displayShowing, and
  // the second counts requests to move to the next folder. It is declared after every member it
  // refers to, so those members exist before it is built.
  PlayListsTest() : env{dialogs, &progress, [this] { return displayShowing; }, [this] { ++nextFolderCalls; }} {
    root = dir.path() + "/";
    // Mixes upper and lower case, adds a text file and a subfolder, so the tests can check
    // case-insensitive sorting and that only images directly in the folder count.
    MakeFolder("A", {"b.gif", "a1.jpg", "A2.PNG", "note.txt"});
    MakeFolder("A/sub", {"deep.jpg"});
    MakeFolder("B", {"x.bmp", "y.jpeg"});
    // C's only image sits in a subfolder, so C builds an empty image list.
    MakeFolder("C/only", {"inside.jpg"});
    MakeFolder("D", {"z.JPE"});
    // Rows: A, an unmarked row, B, D, C.
    sources.Folders = {Row("A"), Row("X", false), Row("B"), Row("D"), Row("C")};
    // The unmarked two.mp3 is expected to be left out. kDataFolderMarker resolves under
    // SlideshowFolder plus "BGM", so three.mp3 becomes root +
    // "SlideShow/Trip/BGM/Album/three.mp3".
    sources.Bgms = {{true, "one.mp3", root + "music"}, {false, "two.mp3", root + "music"},
                    {true, "three.mp3", kDataFolderMarker + "\\Album"}};
    sources.SlideshowFolder = root + "SlideShow/Trip/";
  }
  void MakeFolder(const QString& name, const QStringList& files) {
    QDir().mkpath(root + name);
    for (const QString& f : files) {
      QFile file(root + name + "/" + f);
      file.open(QIODevice::WriteOnly);
    }
  }
  ListEntry Row(const QString& name, bool checked = true) { return ListEntry{checked, name, dir.path()}; }
  // Strips the temporary root so assertions compare short names such as "A/a1.jpg".
  QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths) names << p.mid(root.size());
    return names;
  }

  QTemporaryDir dir;
  QString root;
  RecordingDialogs dialogs;
  RecordingProgress progress;
  bool displayShowing = false;
  int nextFolderCalls = 0;
  PlayListEnvironment env;
  PlayListSources sources;
  PlayLists lists;
};

}  // namespace

TEST_F(PlayListsTest, FromTheTopInListOrder) {
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  EXPECT_EQ(Names(lists.FolderPlayList), (QStringList{"A", "B", "D", "C"}));
  EXPECT_EQ(lists.FolderPlayIndex, 0);
  // Sorted with case ignored; subfolders and other files are left out.
  EXPECT_EQ(Names(lists.ImagePlayList), (QStringList{"A/a1.jpg", "A/A2.PNG", "A/b.gif"}));
  EXPECT_EQ(lists.CurrentImageIndex, 0);
  EXPECT_EQ(lists.BgmPlayList, (QStringList{root + "music/one.mp3", root + "SlideShow/Trip/BGM/Album/three.mp3"}));
  EXPECT_EQ(progress.steps, (QStringList{kListProgressTitle, kBgmListProgressText, kImageListProgressText}));
  EXPECT_FALSE(progress.showing);
  EXPECT_TRUE(dialogs.infos.isEmpty());
  // Building the lists is expected to pump messages repeatedly, more than five times for these
  // folders.
  EXPECT_GT(dialogs.pumps, 5);
}

TEST_F(PlayListsTest, FromTheSelectedRowAmongMarkedRows) {
  sources.FolderOrder = kOrderFromSelected;
  sources.ImageOrder = kOrderFromSelected;
  sources.SelectedFolderRows = {3};  // D: the third marked row
  sources.PreviewImageIndex = 4;
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  // The index counts only marked rows: A is 0, B is 1, D is 2, and the unmarked X is skipped.
  EXPECT_EQ(lists.FolderPlayIndex, 2);
  EXPECT_EQ(Names(lists.ImagePlayList), QStringList{"D/z.JPE"});
  EXPECT_EQ(lists.CurrentImageIndex, 0);  // past the end of D: its last image

  sources.SelectedFolderRows = {0};
  sources.PreviewImageIndex = 2;
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  // Row 0 is A, which has three images, so preview index 2 is kept unchanged.
  EXPECT_EQ(lists.CurrentImageIndex, 2);

  // The preview position counts only with folder order 1 or 3.
  sources.FolderOrder = kOrderFromTop;
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  EXPECT_EQ(lists.CurrentImageIndex, 0);

  // Music from the selected track: its position among the marked rows.
  sources.MusicOrder = kOrderLoopOrAll;
  sources.SelectedBgmRows = {2};
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  // Selected row 2 is three.mp3; skipping the unmarked two.mp3 leaves it second among marked
  // tracks, so the index is 1.
  EXPECT_EQ(lists.BgmPlayIndex, 1);
}

TEST_F(PlayListsTest, ShuffledOrders) {
  // The orders depend on the generator, so shuffled results are compared only as sorted sets.
  SeedRandom(11);
  sources.FolderOrder = kOrderShuffle;
  sources.ImageOrder = kOrderShuffle;
  sources.MusicOrder = kOrderShuffle;
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  QStringList folders = Names(lists.FolderPlayList);
  folders.sort();
  EXPECT_EQ(folders, (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(lists.FolderPlayIndex, 0);
  // Only the two marked tracks are shuffled in.
  EXPECT_EQ(lists.BgmPlayList.size(), 2);

  // One marked folder: that folder, index 0.
  sources.Folders = {Row("A", false), Row("B")};
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  EXPECT_EQ(Names(lists.FolderPlayList), QStringList{"B"});
  QStringList images = Names(lists.ImagePlayList);
  images.sort();
  EXPECT_EQ(images, (QStringList{"B/x.bmp", "B/y.jpeg"}));

  // All images of all marked folders together; the folder selection is not
  // examined, even for the loop order with nothing selected.
  sources.Folders = {Row("A"), Row("B"), Row("C"), Row("D")};
  sources.FolderOrder = kOrderLoopOrAll;
  sources.ImageOrder = kOrderLoopOrAll;
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  EXPECT_TRUE(dialogs.infos.isEmpty());
  EXPECT_EQ(lists.FolderPlayIndex, 0);
  images = Names(lists.ImagePlayList);
  // C contributes nothing here because its image lies in a subfolder.
  images.sort(Qt::CaseInsensitive);
  EXPECT_EQ(images, (QStringList{"A/a1.jpg", "A/A2.PNG", "A/b.gif", "B/x.bmp", "B/y.jpeg", "D/z.JPE"}));
}

TEST_F(PlayListsTest, SelectionChecksAbandonTheStart) {
  const QString many = "オプションの[フォルダ]が[ループ] になっていますが\rフォルダリストの選択項目が複数あります。\r\r"
                       "※ 実行するためには、どれか一つを選択してください。";
  const QString unchecked = "オプションの[BGM]が[ループ] になっていますが\rBGMリストの選択項目にチェックがありません。\r\r"
                            "※ 実行するためには、選択項目にチェックを付けてください。";
  const QString none = "オプションの[フォルダ]が[昇順（選択位置から）] になっていますが\rフォルダリストの項目が選択されていません。\r\r"
                       "※ 実行するためには、どれか一つを選択してください。";
  struct Case {
    int folderOrder, musicOrder;
    QList<int> folderRows, bgmRows;
    QString message;
  };
  // Folder loop with rows 0 and 2 selected gives too many selections. Music loop with row 1
  // selected hits the unmarked two.mp3. Folder from-selected with no selection gives none.
  const Case cases[] = {
      {kOrderLoopOrAll, 0, {0, 2}, {}, many},
      {0, kOrderLoopOrAll, {}, {1}, unchecked},
      {kOrderFromSelected, 0, {}, {}, none},
  };
  for (const Case& c : cases) {
    dialogs.infos.clear();
    sources.FolderOrder = c.folderOrder;
    sources.MusicOrder = c.musicOrder;
    sources.SelectedFolderRows = c.folderRows;
    sources.SelectedBgmRows = c.bgmRows;
    // A failed check abandons the start with exactly one message and leaves no progress window
    // open.
    EXPECT_FALSE(StartPlayLists(lists, sources, env));
    EXPECT_EQ(dialogs.infos, QStringList{c.message});
    EXPECT_FALSE(progress.showing);
  }
  // The message is assembled from the prefix and subject passed in. An empty result means exactly
  // one selected row, and that row is marked: row 2 of Folders is B.
  EXPECT_EQ(CheckListSelection(sources.Bgms, {0, 1}, kBgmFromSelectedPrefix, kBgmListSubject),
            "オプションの[BGM]が[昇順（選択位置から）] になっていますが\rBGMリストの選択項目が複数あります。\r\r"
            "※ 実行するためには、どれか一つを選択してください。");
  EXPECT_EQ(CheckListSelection(sources.Bgms, {}, kBgmLoopPrefix, kBgmListSubject),
            "オプションの[BGM]が[ループ] になっていますが\rBGMリストの項目が選択されていません。\r\r"
            "※ 実行するためには、どれか一つを選択してください。");
  EXPECT_EQ(CheckListSelection(sources.Folders, {1}, kFolderLoopPrefix, kFolderListSubject),
            "オプションの[フォルダ]が[ループ] になっていますが\rフォルダリストの選択項目にチェックがありません。\r\r"
            "※ 実行するためには、選択項目にチェックを付けてください。");
  EXPECT_TRUE(CheckListSelection(sources.Folders, {2}, kFolderLoopPrefix, kFolderListSubject).isEmpty());

  // Music switched off: its selection is not examined.
  dialogs.infos.clear();
  sources.FolderOrder = 0;
  sources.MusicOrder = kOrderFromSelected;
  sources.SelectedBgmRows = {};
  sources.UseBgm = false;
  EXPECT_TRUE(StartPlayLists(lists, sources, env));
  EXPECT_TRUE(lists.BgmPlayList.isEmpty());
  EXPECT_TRUE(dialogs.infos.isEmpty());
}

TEST_F(PlayListsTest, NothingToStart) {
  // With no rows at all, the start fails silently before any progress step. With rows present but
  // none marked, it fails and shows kNoMarkedFolderText.
  sources.Folders.clear();
  EXPECT_FALSE(StartPlayLists(lists, sources, env));
  EXPECT_TRUE(dialogs.infos.isEmpty());
  EXPECT_TRUE(progress.steps.isEmpty());
  sources.Folders = {Row("A", false)};
  EXPECT_FALSE(StartPlayLists(lists, sources, env));
  EXPECT_EQ(dialogs.infos, QStringList{kNoMarkedFolderText});
}

TEST_F(PlayListsTest, FolderWithoutImagesIsSkippedOnlyWhileTheDisplayShows) {
  // Folder C yields no images. With the display hidden the list is only emptied. With the display
  // showing, the next-folder callback fires once. D at index 1 builds normally and fires nothing.
  lists.FolderPlayList = {root + "C", root + "D"};
  lists.FolderPlayIndex = 0;
  lists.ImagePlayList = {"old"};
  BuildImagePlayList(lists, kOrderFromTop, env);
  EXPECT_TRUE(lists.ImagePlayList.isEmpty());  // its image sits in a subfolder
  EXPECT_EQ(nextFolderCalls, 0);
  displayShowing = true;
  BuildImagePlayList(lists, kOrderFromTop, env);
  EXPECT_EQ(nextFolderCalls, 1);
  lists.FolderPlayIndex = 1;
  BuildImagePlayList(lists, kOrderFromTop, env);
  EXPECT_EQ(Names(lists.ImagePlayList), QStringList{"D/z.JPE"});
  EXPECT_EQ(nextFolderCalls, 1);
}

TEST(ShuffleCopyTest, TwoItemsInEitherOrderEvenly) {
  SeedRandom(2024);
  int abFirst = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    QStringList target;
    ShuffleCopy({"a", "b"}, target, nullptr);
    ASSERT_EQ(target.size(), 2);
    ASSERT_NE(target[0], target[1]);
    if (target[0] == "a") ++abFirst;
  }
  // Within five standard deviations (about 354) of one half.
  EXPECT_NEAR(abFirst, draws / 2, 354);

  std::map<QString, int> orders;
  for (int i = 0; i < 6000; ++i) {
    // Pre-filling the target with "kept" lets the size check prove that ShuffleCopy appends rather
    // than replaces.
    QStringList target{"kept"};
    ShuffleCopy({"a", "b", "c"}, target, nullptr);
    ASSERT_EQ(target.size(), 4);  // appended, not replaced
    orders[target.mid(1).join("")]++;
  }
  EXPECT_EQ(orders.size(), 6u);
  // There are six orders, so about 6000 / 6 = 1000 draws each. The standard deviation is sqrt(6000
  // · 1/6 · 5/6) ≈ 28.9, so 160 allows about five and a half deviations.
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 160) << order.toStdString();

  QStringList one;
  ShuffleCopy({"x"}, one, nullptr);
  // One source item appends that item, and an empty source appends nothing.
  ShuffleCopy({}, one, nullptr);
  EXPECT_EQ(one, QStringList{"x"});
}

TEST(ReshuffleAllImagesTest, SameImagesWhileTheLabelSaysSo) {
  // The expected calls show the label switched to "Making List...", enlarged by 10 x 10, centred
  // and shown while shuffling. Afterwards it is hidden and given back the text Text() returned
  // before, then enlarged and centred again.
  struct FakeLabel : LoadingLabel {
    QString text = "Loading...";
    QStringList calls;
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t, calls << "text " + t; }
    void Enlarge(int dw, int dh) override { calls << QString("enlarge %1 %2").arg(dw).arg(dh); }
    void CentreOnMonitor() override { calls << "centre"; }
    void Show() override { calls << "show"; }
    void Hide() override { calls << "hide"; }
  } label;
  RecordingDialogs dialogs;
  PlayLists lists;
  lists.ImagePlayList = {"1", "2", "3", "4", "5"};
  SeedRandom(3);
  ReshuffleAllImages(lists, label, dialogs);
  QStringList sorted = lists.ImagePlayList;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(label.calls, (QStringList{"text Making List...", "enlarge 10 10", "centre", "show", "hide",
                                      "text Loading...", "enlarge 10 10", "centre"}));
}

// What the rebuild at the end of a pass will put first is known beforehand,
// without drawing: the peeks agree with the rebuild that follows them, seed
// after seed, and leave the sequence as it was.
TEST_F(PlayListsTest, PeeksNameTheFirstImageOfTheRebuildWithoutDrawing) {
  ASSERT_TRUE(StartPlayLists(lists, sources, env));
  struct NoLabel : LoadingLabel {
    QString Text() const override { return {}; }
    void SetText(const QString&) override {}
    void Enlarge(int, int) override {}
    void CentreOnMonitor() override {}
    void Show() override {}
    void Hide() override {}
  } label;
  // For each seed and both orders, the peek runs twice before the rebuild. Equal peeks show the
  // random sequence was not advanced, and a match with the rebuilt front shows the peek predicts
  // the build.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    for (const int order : {kOrderFromTop, kOrderShuffle}) {
      SeedRandom(seed);
      const QString peeked = PeekFirstBuiltImage(lists, 0, order);
      const QString peekedAgain = PeekFirstBuiltImage(lists, 0, order);
      // Resets the index so the rebuild reads folder 0, the same folder the peek was given.
      lists.FolderPlayIndex = 0;
      BuildImagePlayList(lists, order, env);
      ASSERT_FALSE(lists.ImagePlayList.isEmpty());
      EXPECT_EQ(peeked, lists.ImagePlayList.front());
      EXPECT_EQ(peekedAgain, peeked);
    }
    // After the per-order loop the image list holds folder A's images, and the reshuffle peek must
    // name the front of the next ReshuffleAllImages.
    const QString peeked = PeekFirstReshuffledImage(lists);
    ReshuffleAllImages(lists, label, dialogs);
    EXPECT_EQ(peeked, lists.ImagePlayList.front());
  }
  // Outside the list, or all folders combined: not known.
  EXPECT_TRUE(PeekFirstBuiltImage(lists, 9, kOrderFromTop).isEmpty());
  EXPECT_TRUE(PeekFirstBuiltImage(lists, 0, kOrderLoopOrAll).isEmpty());
  lists.ImagePlayList.clear();
  EXPECT_TRUE(PeekFirstReshuffledImage(lists).isEmpty());
}
