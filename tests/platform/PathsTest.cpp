/*
 * Checks the string and folder helpers of platform/Paths. These split a path into its name and
 * parent, join two parts, and add or strip trailing separators. They also recognise drive-style
 * prefixes and image or music extensions, and list or test real folders. The listing and existence
 * tests build real files inside a QTemporaryDir, which removes them at the end of the test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Paths.h"

namespace {

// The file is created empty and closed when f leaves scope. A failing ASSERT here only returns
// from this helper, not from the test.
void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(Paths, NameParentAndJoin) {
  struct Case {
    QString path, name, parent;
  };
  // A trailing separator gives an empty name and a parent without that separator. A bare name has
  // an empty parent.
  const std::vector<Case> cases = {
      {"/home/u/Trip", "Trip", "/home/u"},
      {"/Trip", "Trip", "/"},  // the root keeps its separator
      {"Trip", "Trip", ""},
      {"Album/song.mp3", "song.mp3", "Album"},
      {"/a/b/", "", "/a/b"},
      {"/写真/ソ表", "ソ表", "/写真"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamePart(c.path), c.name) << c.path.toStdString();
    EXPECT_EQ(ParentPart(c.path), c.parent) << c.path.toStdString();
  }
  // JoinPath never doubles the separator and trims trailing spaces from both parts. Leading spaces
  // are kept, as " /lead" and " x" show.
  EXPECT_EQ(JoinPath("/", "Trip"), "/Trip");
  EXPECT_EQ(JoinPath("/home/u", "Trip"), "/home/u/Trip");
  EXPECT_EQ(JoinPath("/home/u/", "Trip"), "/home/u/Trip");
  EXPECT_EQ(JoinPath("/home/u  ", "Trip  "), "/home/u/Trip");
  EXPECT_EQ(JoinPath(" /lead", " x"), " /lead/ x");
  // Every trailing separator is stripped, but the root "/" stays as it is.
  EXPECT_EQ(WithoutTrailingSeparator("/a//"), "/a");
  EXPECT_EQ(WithoutTrailingSeparator("/"), "/");
  EXPECT_EQ(WithTrailingSeparator("/a"), "/a/");
}

// POSIX absolute paths, a letter followed by a colon (with or without a path) and UNC "\\\\"
// prefixes all count as having a drive part. A digit before the colon does not, nor does a
// relative or empty path.
TEST(Paths, DrivePartIncludesWindowsPathsOfOldLists) {
  EXPECT_TRUE(HasDrivePart("/home/u"));
  EXPECT_TRUE(HasDrivePart("C:\\Photos\\Trip"));
  EXPECT_TRUE(HasDrivePart("d:"));
  EXPECT_TRUE(HasDrivePart("\\\\server\\share"));
  EXPECT_FALSE(HasDrivePart("Trip"));
  EXPECT_FALSE(HasDrivePart("Album\\song.mp3"));
  EXPECT_FALSE(HasDrivePart("1:x"));
  EXPECT_FALSE(HasDrivePart(""));
}

TEST(Paths, ImageAndMusicExtensionsIgnoreCase) {
  // Extensions match in any case. A dot in a folder name does not affect the file name's
  // extension.
  for (const char* p : {"a.jpg", "a.JPEG", "a.Jpe", "a.bmp", "a.gif", "/x.y/a.PNG", "a.HEIC", "a.heif", "a.hif",
                        "a.avif", "a.WebP", "a.tif", "a.tiff", "a.jxl"})
    EXPECT_TRUE(IsImageFile(p)) << p;
  // Only the final suffix of the last component counts. So "a.jpg.txt", "/x.jpg/a", "jpg" and
  // "a.heics" are all rejected.
  for (const char* p : {"a.svg", "a", "jpg", "a.jpg.txt", "/x.jpg/a", "a.heics"}) EXPECT_FALSE(IsImageFile(p)) << p;
  for (const char* p : {"a.mp3", "a.MID", "a.wav", "a.Wma", "a.flac", "a.M4A", "a.aac", "a.ogg", "a.oga", "a.Opus"})
    EXPECT_TRUE(IsMusicFile(p)) << p;
  // "mid" is accepted but "midi" is not.
  for (const char* p : {"a.midi", "a.jpg", "a.m4v", "a.flac.txt"}) EXPECT_FALSE(IsMusicFile(p)) << p;
}

// Hidden entries (a Mac's "._" companions beside each photo) are no pictures.
TEST(Paths, ListFolderImagesSortsIgnoringCaseAndSkipsFoldersAndHiddenFiles) {
  QTemporaryDir dir;
  for (const char* name : {"b.JPG", "A.png", "c.txt", "a.gif", "song.mp3", ".hidden.jpg", "._b.JPG", "._song.mp3"})
    Touch(dir.filePath(name));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jpg"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  Touch(dir.filePath("sub/deep.jpg"));

  const QString base = dir.path() + "/";
  // Names sort ignoring case, so "a.gif" comes before "A.png". Dot-prefixed files, the folder
  // named "folder.jpg" and anything inside "sub" are left out.
  EXPECT_EQ(ListFolderImages(dir.path(), FolderContent::Images),
            (QStringList{base + "a.gif", base + "A.png", base + "b.JPG"}));
  // A folder given with a trailing separator still yields paths with a single slash.
  EXPECT_EQ(ListFolderImages(base, FolderContent::Music), QStringList{base + "song.mp3"});
  EXPECT_TRUE(FolderHasImages(dir.path(), FolderContent::Images));
  // A folder that does not exist simply has no images, with no error.
  EXPECT_FALSE(FolderHasImages(dir.filePath("sub/none"), FolderContent::Images));
  EXPECT_TRUE(ListFolderImages(dir.filePath("missing"), FolderContent::Images).isEmpty());

  QTemporaryDir empty;
  Touch(empty.filePath("readme.txt"));
  Touch(empty.filePath("._IMG_0001.JPG"));
  // A folder holding only a text file and a "._" companion counts as empty for both images and
  // music.
  EXPECT_FALSE(FolderHasImages(empty.path(), FolderContent::Images));
  EXPECT_FALSE(FolderHasImages(empty.path(), FolderContent::Music));
}

// FileExists is false for folders and for an empty string, and FolderExists is false for files.
// CreateFolder makes every missing level, but fails below a regular file.
TEST(Paths, ExistenceAndFolderCreation) {
  QTemporaryDir dir;
  Touch(dir.filePath("f"));
  EXPECT_TRUE(FileExists(dir.filePath("f")));
  EXPECT_FALSE(FolderExists(dir.filePath("f")));
  EXPECT_TRUE(FolderExists(dir.path()));
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(CreateFolder(dir.filePath("x/y/z")));
  EXPECT_TRUE(FolderExists(dir.filePath("x/y/z")));
  EXPECT_FALSE(CreateFolder(dir.filePath("f/below-a-file")));
}

}  // namespace
