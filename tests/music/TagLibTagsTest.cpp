// Tags and embedded covers of the newer music formats, on files made by
// ffmpeg, and the Unicode ID3v2 frames of MP3 files, built byte by byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TagFixtures.h"
#include "image/DecodeImageFile.h"
#include "music/MusicLabel.h"
#include "music/ReadBgmTag.h"
#include "music/TagLibTags.h"

namespace {

// The test data folder comes from BRINMORA_SOURCE_DIR when it is set. Otherwise it is taken two
// levels above this source file's folder, as recorded by __FILE__, so the tests find the data from
// any build folder.
QString Data(const QString& name) {
  QString root = qEnvironmentVariable("BRINMORA_SOURCE_DIR");
  if (root.isEmpty()) root = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
  return root + QStringLiteral("/tests/music/data/") + name;
}

// ASSERT_TRUE ends the whole test at the first format the TagLib path does not accept. The
// Japanese title checks that Unicode tag text survives each format.
TEST(TagLibTags, EachNewerFormatGivesItsOwnTitleArtistAndAlbum) {
  for (const char* ext : {"flac", "ogg", "opus", "m4a"}) {
    const QString file = Data(QStringLiteral("tone.") + QLatin1String(ext));
    ASSERT_TRUE(IsTagLibMusicFile(file)) << ext;
    const BgmTag tag = ReadBgmTag(file);
    EXPECT_EQ(tag.Title, QString::fromUtf8("夜の歌")) << ext;
    EXPECT_EQ(tag.Artist, QStringLiteral("Artist ") + QLatin1String(ext)) << ext;
    EXPECT_EQ(tag.Album, QStringLiteral("Album ") + QLatin1String(ext)) << ext;
    // The label uses them under the MP3 rule: both artist and title present.
    EXPECT_EQ(ComposeBgmTitle(file, 0, 1, 0, tag),
              QString::fromUtf8("♪01/01. Artist ") + QLatin1String(ext) + QString::fromUtf8(" / 夜の歌"))
        << ext;
  }
}

// A file that starts like FLAC but holds no valid stream yields an empty title and no cover. Its
// album still falls back to the folder name "Live". A missing file also yields an empty title, and
// the label then falls back to the file name.
TEST(TagLibTags, DamagedMissingAndOlderFormatsGiveEmptyFields) {
  QTemporaryDir dir;
  const QString damaged = dir.filePath("Live/broken.flac");
  QDir().mkpath(dir.filePath("Live"));
  QFile out(damaged);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The length is given explicitly because the literal holds NUL bytes, where a length-less write
  // would stop.
  out.write("fLaC\0\0\0\x22garbage", 16);
  out.close();
  const BgmTag tag = ReadBgmTag(damaged);
  EXPECT_TRUE(tag.Title.isEmpty());
  EXPECT_EQ(tag.Album, "Live");
  EXPECT_TRUE(ReadEmbeddedCover(damaged).isEmpty());
  EXPECT_TRUE(ReadBgmTag(dir.filePath("Live/missing.opus")).Title.isEmpty());
  EXPECT_EQ(ComposeBgmTitle(damaged, 0, 1, 0, tag), QString::fromUtf8("♪01/01. broken"));
  // The TagLib path refuses WMA and MP3. MP3 tags are read through the ID3 frames exercised by
  // Mp3UnicodeFrames below.
  EXPECT_FALSE(IsTagLibMusicFile("a.wma"));
  EXPECT_FALSE(IsTagLibMusicFile("a.mp3"));
}

// Both embedded covers must decode to 8 by 8 pixels. The plain tone file has no picture, so its
// cover is empty.
TEST(TagLibTags, EmbeddedCoversOfFlacAndM4aDecode) {
  for (const char* file : {"cover.flac", "cover.m4a"}) {
    const QByteArray cover = ReadEmbeddedCover(Data(file));
    ASSERT_FALSE(cover.isEmpty()) << file;
    const FrameBitmap picture = DecodeImageBytes(cover, Data(file));
    EXPECT_EQ(picture.Width, 8) << file;
    EXPECT_EQ(picture.Height, 8) << file;
  }
  EXPECT_TRUE(ReadEmbeddedCover(Data("tone.flac")).isEmpty());
}

// Every Write goes to the same path in a folder named "Live", so a later call overwrites the
// earlier file. A missing album always falls back to "Live".
class Mp3UnicodeFrames : public ::testing::Test {
 protected:
  QString Write(const Bytes& bytes) {
    const QString path = dir_.filePath("Live/song.mp3");
    QDir().mkpath(dir_.filePath("Live"));
    WriteFile(path.toStdString(), bytes);
    return path;
  }
  QTemporaryDir dir_;
};

// In ID3v2.4 an encoding byte of 3 means UTF-8, with one NUL terminator. A value of 2 means
// UTF-16BE, with a two-byte terminator.
TEST_F(Mp3UnicodeFrames, Utf8AndBigEndianFramesFillOnlyWhatTheOtherTagsLeaveEmpty) {
  const Bytes utf8Title = Concat({Bytes{3}, Ascii("\xE5\xA4\x9C\xE3\x81\xAE\xE6\xAD\x8C"), Bytes{0}});  // 夜の歌
  const Bytes beArtist = Concat({Bytes{2}, Bytes{0x30, 0x42, 0x00, 0x42}, Bytes{0, 0}});             // あB
  const Bytes audio(300, 0x55);
  // ID3v2.4 in UTF-8 and UTF-16BE only: the label shows them.
  const BgmTag v24 = ReadBgmTag(Write(Concat({Id3v2(4, Concat({Frame(4, "TIT2", utf8Title), Frame(4, "TPE1", beArtist)})), audio})));
  EXPECT_EQ(v24.Title, QString::fromUtf8("夜の歌"));
  EXPECT_EQ(v24.Artist, QString::fromUtf8("あB"));
  EXPECT_EQ(v24.Album, "Live");
  // An ID3v1 artist still comes first; the UTF-8 title fills the empty title.
  const Bytes v1 = Id3v1({{}, Ascii("v1 artist"), {}, {}});
  const BgmTag mixed = ReadBgmTag(Write(Concat({Id3v2(4, Concat({Frame(4, "TIT2", utf8Title), Frame(4, "TPE1", beArtist)})), audio, v1})));
  EXPECT_EQ(mixed.Title, QString::fromUtf8("夜の歌"));
  EXPECT_EQ(mixed.Artist, "v1 artist");
}

}  // namespace
