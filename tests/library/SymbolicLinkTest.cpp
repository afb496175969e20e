// Symbolic links in the program folder: deleting, saving and copying never
// follow one out of the folder they work on. Each case lays a decoy folder
// beside the program folder and compares it byte for byte before and after.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "library/AppSettings.h"
#include "library/DataFolderCommands.h"
#include "library/DataFolderFiles.h"
#include "library/FakeLibraryView.h"
#include "library/SlideshowFolders.h"
#include "library/SlideshowLibrary.h"
#include "library/SlideshowManager.h"
#include "platform/SymbolicLinks.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Every entry below folder (links not followed) with its bytes, its link
// target or its mode: what a decoy must still be afterwards.
std::map<QString, QString> Snapshot(const QString& folder) {
  std::map<QString, QString> entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    const QString key = path.mid(folder.size());
    if (info.isSymLink()) {
      entries[key] = "link " + info.symLinkTarget();
    } else if (info.isDir()) {
      entries[key] = "folder " + QString::number(static_cast<int>(info.permissions()), 16);
    } else {
      entries[key] = QString::fromLatin1(FileBytes(path).toHex());
    }
  }
  return entries;
}

struct LinkFixture : ::testing::Test {
  QTemporaryDir dir;
  QString programFolder = dir.path() + "/Program/";
  QString root = programFolder + "SlideShow/";
  QString decoy = dir.path() + "/Decoy";
  FakeUserDialogs dialogs;
  FakeLibraryView view;
  SlideshowLibrary library{programFolder, dialogs};
  SlideshowManager manager{library, dialogs};
  std::map<QString, QString> before;

  void SetUp() override {
    library.SetView(&view);
    MakeFile(decoy + "/keep.txt", "precious");
    MakeFile(decoy + "/DIR.dat", "decoy list");
    MakeFile(decoy + "/sub/photo.jpg", "photo");
    MakeFile(decoy + "/Locked/inner.txt", "locked");
    QFile::setPermissions(decoy + "/Locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    before = Snapshot(decoy);
    QDir().mkpath(root + "Real");
    library.SetCatalog({"Real", "evil"});
  }
  void TearDown() override {
    QFile::setPermissions(decoy + "/Locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
};

TEST(LinkCheck, TellsALinkFromAPathBehindOne) {
  QTemporaryDir dir;
  const QString base = dir.path() + "/";
  QDir().mkpath(base + "real/inner");
  ASSERT_TRUE(QFile::link(base + "real", base + "link"));
  ASSERT_TRUE(QFile::link(base + "nowhere", base + "dangling"));
  const struct {
    const char* path;
    LinkCheck expected;
  } cases[] = {
      {"real", LinkCheck::None},          {"real/inner/", LinkCheck::None},  {"real/missing", LinkCheck::None},
      {"link", LinkCheck::IsLink},        {"link/", LinkCheck::IsLink},      {"dangling", LinkCheck::IsLink},
      {"link/inner", LinkCheck::ThroughLink}, {"link/inner/x", LinkCheck::ThroughLink},
      {"real/../link/x", LinkCheck::ThroughLink},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckLinks(base + c.path, base), c.expected) << c.path;
  EXPECT_EQ(CheckLinks("/etc/passwd", base), LinkCheck::ThroughLink) << "outside the root";
  EXPECT_EQ(CheckLinks(base, base), LinkCheck::ThroughLink) << "the root itself is no entry of it";
}

TEST_F(LinkFixture, DeletingALinkedSlideshowRemovesTheLinkOnly) {
  ASSERT_TRUE(QFile::link(decoy, root + "evil"));
  library.LoadSlideshow("evil");
  manager.DeleteCurrent();
  EXPECT_EQ(Snapshot(decoy), before);
  EXPECT_FALSE(IsSymbolicLink(root + "evil"));
  EXPECT_EQ(dialogs.informations.last(), "スライドショーを削除しました。");
  EXPECT_EQ(library.Catalog(), QStringList{"Real"});
  // The tree helpers given a link directly remove the link as well.
  ASSERT_TRUE(QFile::link(decoy, root + "again"));
  EXPECT_TRUE(RemoveFolderTree(root + "again"));
  ASSERT_TRUE(QFile::link(decoy, root + "again"));
  EXPECT_TRUE(DeleteFolderTreeSafely(root + "again/"));
  EXPECT_EQ(Snapshot(decoy), before);
}

// Closing with a slideshow whose folder is a link writes nothing through it
// and says so; the link to the root of the file system is the worst case.
TEST_F(LinkFixture, ALinkedSlideshowFolderIsNeverWrittenInto) {
  for (const QString& target : {decoy, QStringLiteral("/")}) {
    SCOPED_TRACE(target.toStdString());
    QFile::remove(root + "evil");
    ASSERT_TRUE(QFile::link(target, root + "evil"));
    const bool rootHadSlideIni = QFileInfo::exists("/Slide.ini");
    library.LoadSlideshow("evil");
    library.Folders().append({true, "x", "/"});
    dialogs.errors.clear();
    EXPECT_FALSE(library.SaveSlideshow());
    EXPECT_FALSE(library.SaveFolderList());
    EXPECT_EQ(dialogs.errors, QStringList{root + "evil に書き込めません"});
    EXPECT_EQ(Snapshot(decoy), before);
    EXPECT_FALSE(QFileInfo::exists("/DIR.dat"));
    EXPECT_FALSE(QFileInfo::exists("/BGM.dat"));
    EXPECT_EQ(QFileInfo::exists("/Slide.ini"), rootHadSlideIni);
  }
}

// Stored files that are themselves links become regular files beside the
// place they pointed to, which keeps its bytes.
TEST_F(LinkFixture, StoredFilesThatAreLinksAreReplacedNotWrittenThrough) {
  library.LoadSlideshow("Real");
  const QStringList stored = {programFolder + "App.ini", root + "SlideShow.dat", root + "Real/DIR.dat",
                              root + "Real/BGM.dat", root + "Real/Slide.ini"};
  for (const QString& file : stored) ASSERT_TRUE(QFile::link(decoy + "/keep.txt", file)) << file.toStdString();
  library.Folders().append({true, "x", "/"});
  EXPECT_TRUE(library.SaveSlideshow());
  EXPECT_TRUE(library.SaveCatalog());
  EXPECT_TRUE(WriteAppSettings(programFolder, AppSettings{}, dialogs));
  for (const QString& file : stored) {
    EXPECT_FALSE(IsSymbolicLink(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
  }
  EXPECT_EQ(ReadTextLines(root + "Real/DIR.dat"), QStringList{"/x,1"});
  EXPECT_EQ(ReadTextLines(root + "SlideShow.dat"), (QStringList{"Real", "evil"}));
  EXPECT_EQ(Snapshot(decoy), before);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
}

// Data folders: a linked slideshow folder, IMG/ or a target that is a link
// makes the copy fail instead of filling the place behind the link; a delete
// through a linked IMG/ fails, a data folder that is a link loses the link.
TEST_F(LinkFixture, DataFolderCopiesAndDeletesStayInsideTheSlideshow) {
  library.SetRunMode(RunMode::CdMaking);
  DataFolderCommands commands{library, dialogs, &view, nullptr};
  MakeFile(dir.path() + "/Photos/Trip/1.jpg", "one");
  const ListSelection first{{0}, 0};
  const struct {
    const char* name;
    const char* linkAt;  // below the slideshow folder; empty: the slideshow folder
  } cases[] = {{"linked slideshow", ""}, {"linked IMG", "IMG"}, {"linked target", "IMG/Trip"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(root + "evil");
    QDir(root + "evil").removeRecursively();
    const QString at = QString::fromUtf8(c.linkAt);
    if (at.isEmpty()) {
      ASSERT_TRUE(QFile::link(decoy, root + "evil"));
    } else {
      QDir().mkpath(root + "evil/" + at.section(u'/', 0, -2));
      ASSERT_TRUE(QFile::link(decoy, root + "evil/" + at));
    }
    library.LoadSlideshow("evil");
    library.Folders() = {{true, "Trip", dir.path() + "/Photos"}};
    commands.CopyToDataFolder(DataListKind::Folders, first);
    EXPECT_EQ(library.Folders()[0].Location, dir.path() + "/Photos") << "the row stays outside";
    EXPECT_TRUE(dialogs.informations.last().endsWith("\r下記の1個はコピーできませんでした。\r\r" + dir.path() +
                                                      "/Photos/Trip\r"))
        << dialogs.informations.last().toStdString();
    library.Folders() = {{true, at == "IMG/Trip" ? "Trip" : "sub", "(データフォルダ)"}};
    commands.DeleteFromDataFolder(DataListKind::Folders, first);
    EXPECT_EQ(Snapshot(decoy), before);
  }
  EXPECT_FALSE(IsSymbolicLink(root + "evil/IMG/Trip")) << "a data folder that is a link is deleted as the link";
}

}  // namespace
