#include "platform/FolderTreeBytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNameBytes.h"

namespace {

// "写真.jpg" in Shift-JIS and "café.jpg" in Latin-1: names Qt's QDir cannot reach.
const QByteArray kShiftJisName("\x8e\xca\x90\x5e.jpg");
const QByteArray kLatin1Name("caf\xe9.jpg");

void MakeFile(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  ASSERT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
}

bool Exists(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0;
}

struct Tree {
  QTemporaryDir dir;
  QByteArray root = QFile::encodeName(dir.path()) + "/tree";
  QByteArray decoy = QFile::encodeName(dir.path()) + "/decoy";

  // root/ holds two non-UTF-8 names, a hidden file, a read-only folder with a
  // Latin-1 named folder inside and a link to a decoy folder that must survive.
  Tree() {
    ::mkdir(decoy.constData(), 0755);
    MakeFile(decoy + "/keep.jpg");
    ::mkdir(root.constData(), 0755);
    MakeFile(root + "/" + kShiftJisName);
    MakeFile(root + "/._" + kShiftJisName);
    ::mkdir((root + "/ro").constData(), 0755);
    ::mkdir((root + "/ro/" + kLatin1Name).constData(), 0755);
    MakeFile(root + "/ro/" + kLatin1Name + "/" + kShiftJisName);
    ::chmod((root + "/ro").constData(), 0500);
    ::symlink(decoy.constData(), (root + "/link").constData());
  }
  ~Tree() { ::chmod((root + "/ro").constData(), 0755); }
};

}  // namespace

TEST(FolderTreeBytes, VisitsEveryEntryUnderItsOwnBytesWithoutEnteringLinks) {
  Tree tree;
  QList<QByteArray> seen;
  VisitFolderTree(DecodeFileName(tree.root), true,
                  [&](const QString& path, bool isFolder) {
                    seen.append(EncodeFileName(path).mid(tree.root.size()) + (isFolder ? "/" : ""));
                  });
  std::sort(seen.begin(), seen.end());
  QList<QByteArray> expected{"/" + kShiftJisName, "/._" + kShiftJisName, "/link", "/ro/",
                             "/ro/" + kLatin1Name + "/", "/ro/" + kLatin1Name + "/" + kShiftJisName};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
}

TEST(FolderTreeBytes, RemovesNonUtf8NamesAndReadOnlyFoldersButNotWhatALinkReaches) {
  Tree tree;
  int calls = 0;
  EXPECT_TRUE(RemoveTree(DecodeFileName(tree.root + "/"), [&calls] { ++calls; }));
  EXPECT_FALSE(Exists(tree.root));
  EXPECT_GE(calls, 6);
  EXPECT_TRUE(Exists(tree.decoy + "/keep.jpg"));

  // A single entry by its bytes; a link is removed as the link.
  MakeFile(tree.decoy + "/" + kLatin1Name);
  ::symlink(tree.decoy.constData(), (tree.decoy + "2").constData());
  EXPECT_TRUE(RemoveEntry(DecodeFileName(tree.decoy + "/" + kLatin1Name)));
  EXPECT_FALSE(Exists(tree.decoy + "/" + kLatin1Name));
  EXPECT_TRUE(RemoveTree(DecodeFileName(tree.decoy + "2")));
  EXPECT_TRUE(Exists(tree.decoy + "/keep.jpg"));
}
