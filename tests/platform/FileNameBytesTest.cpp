// File names as bytes: every name a folder can hold comes back from the
// program's text form as exactly the bytes it was read from, and the text
// shown to the user is readable.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNameBytes.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {

const QByteArray kShiftJisName("\x93\xFA\x96\x7B.jpg");  // "日本.jpg" in Shift-JIS
const QByteArray kLatin1Name("caf\xE9.jpg");

TEST(FileNameBytes, EveryByteSequenceComesBackExactly) {
  const QByteArray cases[] = {
      "plain.jpg",
      "\xE6\x97\x85\xE8\xA1\x8C/photo.jpg",  // UTF-8 旅行
      kShiftJisName,
      kLatin1Name,
      "\xF0\x9F\x98\x80\xDC\x80",        // a real emoji, then a byte that is not UTF-8
      "\xC0\xAF",                        // an overlong '/'
      "\xED\xA0\x80\xED\xB0\x80",        // a surrogate pair written as UTF-8 (CESU)
      "\xE6\x97",                        // a character cut short
      QByteArray("\xFF\xFE\x00z", 4),    // with a NUL in the middle
  };
  for (const QByteArray& bytes : cases) {
    const QString name = DecodeFileName(bytes);
    EXPECT_EQ(EncodeFileName(name), bytes) << bytes.toHex().toStdString();
    EXPECT_EQ(HasEscapedBytes(name), QString::fromUtf8(bytes).toUtf8() != bytes) << bytes.toHex().toStdString();
  }
  // Valid UTF-8 reads as Qt reads it.
  EXPECT_EQ(DecodeFileName("\xE6\x97\x85\xE8\xA1\x8C"), QStringLiteral("旅行"));
}

TEST(FileNameBytes, ShownAsUtf8ElseShiftJisElseEscaped) {
  const struct {
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"\xE6\x97\x85.jpg", QStringLiteral("旅.jpg")},
      {kShiftJisName, QStringLiteral("日本.jpg")},
      {kLatin1Name, QStringLiteral("caf\\xE9.jpg")},  // E9 2E is no CP932 pair
      {"a\xFF", QStringLiteral("a\\xFF")},
      {"/\xE5\x86\x99/\x93\xFA\x96\x7B.jpg", QStringLiteral("/写/日本.jpg")},  // UTF-8 folder, Shift-JIS name
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayFileName(DecodeFileName(c.bytes)), c.shown) << c.bytes.toHex().toStdString();
}

// A folder holding only photos with Shift-JIS and Latin-1 names is not empty,
// and the names listed open the real files.
TEST(FileNameBytes, FolderScanKeepsNamesThatAreNotUtf8) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = dir.path().toUtf8() + "/\x8E\xCA\x90\x5E";  // 写真 in Shift-JIS
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  for (const QByteArray& name : {kShiftJisName, kLatin1Name}) {
    const int fd = ::open((folder + "/" + name).constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const QString folderText = DecodeFileName(folder);
  ASSERT_TRUE(FolderExists(folderText));
  const QStringList images = ListFolderImages(folderText, FolderContent::Images);
  ASSERT_EQ(images.size(), 2);
  EXPECT_TRUE(FolderHasImages(folderText, FolderContent::Images));
  for (const QString& image : images) {
    EXPECT_TRUE(FileExists(image));
    EXPECT_TRUE(EncodeFileName(image).startsWith(folder + "/"));
  }
}

// A list file holding such a path is written as UTF-8 with the name's own
// bytes and read back to the same text.
TEST(FileNameBytes, ListLinesKeepTheBytesOfSuchNames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("DIR.dat");
  const QString folder = DecodeFileName("/media/\x8E\xCA\x90\x5E");
  const QStringList lines = {QStringLiteral("\"%1\",1").arg(folder), QStringLiteral("旅行,1")};
  ASSERT_TRUE(WriteTextLines(path, lines));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF\"/media/\x8E\xCA\x90\x5E\",1\r\n\xE6\x97\x85\xE8\xA1\x8C,1\r\n"));
  EXPECT_EQ(ReadTextLines(path), lines);
  // Text CP932 can hold is stored as before.
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("旅行,1")}));
  file.seek(0);
  EXPECT_EQ(ReadTextLines(path), QStringList{QStringLiteral("旅行,1")});
}

}  // namespace

// A drop from a file manager names files as percent-escaped file: URLs; the
// escapes stand for the name's bytes, whatever their encoding.
TEST(FileNameBytes, DroppedUrlsKeepTheBytesOfTheirNames) {
  EXPECT_EQ(EncodeFileName(LocalFileOfUrl(QUrl("file:///tmp/%97%B7%8D%73/a.jpg"))), QByteArray("/tmp/\x97\xB7\x8D\x73/a.jpg"));
  EXPECT_EQ(LocalFileOfUrl(QUrl("file:///tmp/%E6%97%85%E8%A1%8C")), QStringLiteral("/tmp/旅行"));
  EXPECT_EQ(LocalFileOfUrl(QUrl::fromLocalFile("/tmp/a b/写真.jpg")), QStringLiteral("/tmp/a b/写真.jpg"));
}

// Qt's file dialog hands back names as QFile::decodeName read them (U+FFFD
// for bytes that are not UTF-8); the picked paths are traced back to the
// entries' own bytes, so the picked photo or folder is reachable.
TEST(FileNameBytes, PathsFromQtsFileDialogGetTheirBytesBack) {
  QTemporaryDir dir;
  const QByteArray root = QFile::encodeName(dir.path());
  const QByteArray folder = root + "/\x8E\xCA\x90\x5E";  // 写真 in Shift-JIS
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  for (const QByteArray& name : {kShiftJisName, kLatin1Name, QByteArray("caf\xE8.jpg"), QByteArray("plain.jpg")}) {
    const int fd = ::open((folder + "/" + name).constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const QString qtFolder = QFile::decodeName(folder);
  ASSERT_TRUE(qtFolder.contains(QChar::ReplacementCharacter));
  const QStringList picked{qtFolder + "/" + QFile::decodeName(kShiftJisName), qtFolder + "/plain.jpg",
                           QFile::decodeName(root) + "/plain.jpg"};
  const QStringList recovered = RecoverFileNameBytes(picked);
  EXPECT_EQ(EncodeFileName(recovered[0]), folder + "/" + kShiftJisName);
  EXPECT_EQ(EncodeFileName(recovered[1]), folder + "/plain.jpg");
  EXPECT_EQ(recovered[2], picked[2]) << "a UTF-8 path is left alone";
  EXPECT_EQ(RecoverFileNameBytes(qtFolder), DecodeFileName(folder));

  // "café" in Latin-1 and "cafè": each single odd byte reads as the same U+FFFD.
  const QString ambiguous = qtFolder + "/" + QFile::decodeName(kLatin1Name);
  EXPECT_EQ(RecoverFileNameBytes(ambiguous), ambiguous) << "names Qt cannot tell apart are left as they came";
}
