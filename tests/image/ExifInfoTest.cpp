/*
 * Tests TExifInfo and ReadOrientation against JPEG files whose Exif blocks BuildTiff lays out from
 * per-directory tag lists and BuildExifJpeg wraps. The fixture's OnError records each error code
 * and returns false, which keeps errors from being thrown, so tests compare the list of collected
 * codes. A test loads a file with SetImageFileName and then reads entries through the typed
 * getters by tag, directory and index. The final tests cover a reader with no handler or one
 * returning true, both of which throw EExifError.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "image/ExifInfo.h"
#include "image/ReadOrientation.h"
#include "support/ExifFixture.h"

namespace {

class ExifInfoTest : public ::testing::Test {
 protected:
  ExifInfoTest() {
    // Returning false suppresses the throw, which ErrorsRaiseUnlessTheHandlerForbids shows by
    // contrast.
    reader.OnError = [this](int code) {
      codes.push_back(code);
      return false;
    };
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString WriteExif(const QString& name, const ExifFixture& fixture) {
    return Write(name, BuildExifJpeg(BuildTiff(fixture)));
  }
  QTemporaryDir dir;
  // One reader is reused across loads within a test, so each SetImageFileName must replace
  // whatever the previous file left.
  TExifInfo reader;
  std::vector<int> codes;
};

// Type 3 is the TIFF SHORT and type 2 is ASCII; numbers go in the value list and text in the
// string.
ExifTag Short(int tag, std::vector<std::int64_t> v) { return {tag, 3, std::move(v)}; }
ExifTag Ascii(int tag, std::string text) { return {tag, 2, {}, std::move(text)}; }

}  // namespace

TEST_F(ExifInfoTest, OrientationInBothByteOrders) {
  // Orientation values 3, 6 and 8 give turns of 180, 90 and 270. Mirrored values and the
  // out-of-range 0 and 9 give no turn.
  const int turns[] = {0, 0, 0, 180, 0, 0, 90, 0, 270, 0};  // by tag value 0..9
  for (bool big : {false, true}) {
    for (int value = 0; value <= 9; ++value) {
      ExifFixture f;
      f.bigEndian = big;
      f.ifd0 = {Short(274, {value})};
      const QString path = WriteExif(QStringLiteral("o%1%2.jpg").arg(value).arg(big), f);
      EXPECT_EQ(ReadOrientation(reader, path), turns[value]) << "value " << value << (big ? " MM" : " II");
      EXPECT_EQ(reader.BigEndian(), big);
      // Orientation() keeps stored values 0 to 8 but reports 9 as 0.
      EXPECT_EQ(reader.Orientation(), value <= 8 ? value : 0);
    }
  }
  ExifFixture none;
  none.ifd0 = {Ascii(271, "Maker")};
  const QString path = WriteExif("none.jpg", none);
  EXPECT_EQ(ReadOrientation(reader, path), 0);
  EXPECT_EQ(reader.Orientation(), 1);  // a missing tag counts as upright
  // A bare PNG signature holds no Exif, so the turn is 0.
  EXPECT_EQ(ReadOrientation(reader, Write("plain.png", QByteArray("\x89PNG\r\n\x1a\n", 8))), 0);
}

TEST_F(ExifInfoTest, TypedEntriesByDirectory) {
  for (bool big : {false, true}) {
    ExifFixture f;
    f.bigEndian = big;
    // Tag 256 is a LONG (type 4) and 282 is a RATIONAL 72/1, so the typed getters below must
    // respect the stored type.
    f.ifd0 = {Short(258, {8, 8, 8}), {256, 4, {3000}}, {282, 5, {72, 1}}, Ascii(271, "Brinmora Camera Works")};
    // An SRATIONAL -1/3 (type 10), and an UNDEFINED value (type 7) that must survive with its
    // trailing zero byte.
    f.exif = {{33434, 5, {1, 250}}, {37380, 10, {1, -3}}, Ascii(36867, "2010:08:15 09:30:00"), {37121, 7, {}, std::string("\1\2\3\0", 4)}};
    f.gps = {{0, 1, {2, 2, 0, 0}}};
    f.interop = {Ascii(1, "R98")};
    f.ifd1 = {Short(259, {6})};
    reader.SetImageFileName(WriteExif(QStringLiteral("t%1.jpg").arg(big), f));
    EXPECT_TRUE(codes.empty());
    // Index 2 reads the third of the three SHORTs.
    EXPECT_EQ(reader.ShortValue(258, kIfd0, 2), 8);
    EXPECT_EQ(reader.ShortValue(256, kIfd0), 0);  // a LONG entry is not a SHORT
    EXPECT_EQ(reader.LongValue(256, kIfd0), 3000);
    EXPECT_EQ(reader.ImageWidth(), 3000);
    EXPECT_EQ(reader.ImageLength(), 480);  // no tag 257: the frame header
    EXPECT_EQ(reader.AsciiValue(271, kIfd0), QStringLiteral("Brinmora Camera Works"));
    std::int64_t n = 0, d = 0;
    ASSERT_TRUE(reader.RationalValue(37380, kExifIfd, 0, n, d));
    EXPECT_EQ(FormatRational(n, d), QStringLiteral("-1/3"));
    ASSERT_TRUE(reader.RationalValue(33434, kExifIfd, 0, n, d));
    EXPECT_EQ(FormatRational(n, d), QStringLiteral("1/250"));
    EXPECT_EQ(reader.UndefinedValue(37121, kExifIfd), QByteArray("\1\2\3\0", 4));
    EXPECT_TRUE(reader.HasTag(0, kGpsIfd));
    EXPECT_TRUE(reader.HasTag(1, kInteropIfd));
    EXPECT_FALSE(reader.HasTag(1, kExifIfd));
    EXPECT_FALSE(reader.HasTag(259, kIfd0));  // thumbnail entries are kept apart
    ASSERT_EQ(reader.ThumbnailEntries().size(), 1u);
    EXPECT_EQ(reader.DateTimeOriginalAsDate(), QDateTime(QDate(2010, 8, 15), QTime(9, 30, 0)));
    EXPECT_TRUE(codes.empty());
    // Missing tags and indices report -7 and -6 and give 0.
    EXPECT_EQ(reader.ShortValue(999, kIfd0), 0);
    EXPECT_EQ(reader.ShortValue(258, kIfd0, 3), 0);
    // Codes arrive in call order: the missing tag 999 first, then index 3 past the three values.
    EXPECT_EQ(codes, (std::vector<int>{kExifTagNotFound, kExifBadIndex}));
    codes.clear();
  }
}

TEST_F(ExifInfoTest, DatesThatDoNotConvert) {
  const struct {
    const char* text;
    bool converts;
  } cases[] = {{"2010:08:15 09:30:00", true}, {"0000:00:00 00:00:00", false}, {"2010-08-15 09-30-00", false},
               {"    :  :     :  :  ", false}, {"2010:13:01 00:00:00", false}, {"2010:08:15", false}};
  for (const auto& c : cases) {
    ExifFixture f;
    f.exif = {Ascii(36867, c.text)};
    reader.SetImageFileName(WriteExif("d.jpg", f));
    if (c.converts) {
      EXPECT_NO_THROW(reader.DateTimeOriginalAsDate()) << c.text;
    } else {
      EXPECT_THROW(reader.DateTimeOriginalAsDate(), EExifError) << c.text;
    }
  }
  ExifFixture noColon;
  noColon.exif = {Ascii(36867, "unknown")};
  reader.SetImageFileName(WriteExif("n.jpg", noColon));
  try {
    reader.DateTimeOriginalAsDate();
    ADD_FAILURE();
  } catch (const EExifError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("日時は不明です"));
  }
}

TEST_F(ExifInfoTest, DirectoryLoopsEnd) {
  // The Exif pointer leads back to IFD0 and IFD1 is IFD0 again.
  ExifFixture f;
  // Offset 8 is where IFD0 starts, right after the 8-byte TIFF header. Both the Exif pointer and
  // the IFD1 offset lead back to IFD0, and loading must still finish without an error.
  f.ifd0 = {Short(274, {6}), {34665, 4, {8}}};
  f.ifd1Offset = 8;
  reader.SetImageFileName(WriteExif("loop.jpg", f));
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(reader.Orientation(), 6);
  // Reached through the pointer, IFD0's entries also serve as the Exif directory, so tag 274 is
  // found there.
  EXPECT_TRUE(reader.HasTag(274, kExifIfd));
  EXPECT_EQ(reader.ThumbnailEntries().size(), 4u);  // IFD1 and its Exif pointer, each read once
}

TEST_F(ExifInfoTest, DamagedFilesLeaveNoEntries) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int code;
  };
  ExifFixture pastEnd;
  // An ASCII entry of 100 bytes whose data offset lies far past the end of the block.
  pastEnd.ifd0 = {Short(274, {6}), {271, 2, {}, "", 100, 0xFFFF0000u}};
  ExifFixture hugeCount;
  // A count of 0xFFFFFFFF one-byte values, more than any block can hold.
  hugeCount.ifd0 = {Short(274, {6}), {271, 7, {}, "", 0xFFFFFFFFu, 8}};
  ExifFixture badPointer;
  // An Exif pointer to an offset beyond the data.
  badPointer.ifd0 = {Short(274, {6}), {34665, 4, {0x7FFFFFF0}}};
  QByteArray badOrder = BuildTiff(pastEnd);
  // The first byte-order byte is replaced, so the block starts with neither II nor MM.
  badOrder[0] = 'X';
  // APP0 data holding FF E1 before the real APP1: the search stops there.
  ExifFixture good;
  good.ifd0 = {Short(274, {6})};
  // Length 6 covers the two length bytes plus the four data bytes FF E1 00 00, which look like an
  // APP1 of length 0.
  const QByteArray falsePair("\xFF\xE0\x00\x06\xFF\xE1\x00\x00", 8);
  // A large APP0 pushes APP1 past the search length.
  QByteArray bigApp0("\xFF\xE0\xFF\xF0", 4);
  // The 4 marker and length bytes plus 0xFFEE data bytes make 65522 per segment, so three of them
  // put APP1 about 196,000 bytes in. That gives kExifNotExif rather than a damaged stream.
  bigApp0.append(QByteArray(0xFFEE, 'a'));
  QByteArray farApp1;
  for (int i = 0; i < 3; ++i) farApp1.append(bigApp0);

  const Case cases[] = {
      {"past.jpg", BuildExifJpeg(BuildTiff(pastEnd)), kExifBadStream},
      {"huge.jpg", BuildExifJpeg(BuildTiff(hugeCount)), kExifBadStream},
      {"order.jpg", BuildExifJpeg(badOrder), kExifBadStream},
      {"false.jpg", BuildExifJpeg(BuildTiff(good), 640, 480, falsePair), kExifBadStream},
      {"far.jpg", BuildExifJpeg(BuildTiff(good), 640, 480, farApp1), kExifNotExif},
      {"cut.jpg", BuildExifJpeg(BuildTiff(good)).left(20), kExifBadStream},
      {"notjpeg.jpg", QByteArray("GIF89a\xFF\xE1", 8), kExifNotExif},
      {"empty.jpg", QByteArray(), kExifNotExif},
  };
  // Each case must leave MainEntries empty, report exactly one code, and give ReadOrientation 0,
  // even where the block held orientation 6.
  for (const Case& c : cases) {
    codes.clear();
    const QString path = Write(c.name, c.bytes);
    reader.SetImageFileName(path);
    EXPECT_TRUE(reader.MainEntries().empty()) << c.name;
    EXPECT_EQ(codes, std::vector<int>{c.code}) << c.name;
    EXPECT_EQ(ReadOrientation(reader, path), 0) << c.name;
  }
  // A bad Exif pointer damages the main directories; the orientation is lost too.
  codes.clear();
  reader.SetImageFileName(Write("ptr.jpg", BuildExifJpeg(BuildTiff(badPointer))));
  EXPECT_TRUE(reader.MainEntries().empty());
  EXPECT_EQ(codes, std::vector<int>{kExifBadStream});

  codes.clear();
  reader.SetImageFileName(dir.filePath("missing.jpg"));
  EXPECT_EQ(codes, std::vector<int>{kExifFileNotFound});
  // A missing file is also not an Exif JPEG.
  EXPECT_FALSE(reader.IsExifJpeg(dir.filePath("missing.jpg")));
}

TEST_F(ExifInfoTest, ErrorsRaiseUnlessTheHandlerForbids) {
  TExifInfo loud;
  // Without a handler, the first error is thrown.
  EXPECT_THROW(loud.SetImageFileName(dir.filePath("missing.jpg")), EExifError);
  // A handler returning true still lets the error be thrown, carrying its code and message.
  loud.OnError = [](int) { return true; };
  try {
    loud.SetImageFileName(Write("x.jpg", QByteArray("\xFF\xD8\xFF\xD9", 4)));
    ADD_FAILURE();
  } catch (const EExifError& e) {
    EXPECT_EQ(e.Code(), kExifNotExif);
    EXPECT_EQ(e.Message(), QStringLiteral("Exif、またはDCF形式ではありません"));
  }
  EXPECT_EQ(ExifErrorMessage(-99), QStringLiteral("不明なエラーです"));
  // An empty file name is accepted without an error.
  EXPECT_NO_THROW(loud.SetImageFileName(QString()));
}

TEST_F(ExifInfoTest, RationalsAreUnsignedAndSRationalsSigned) {
  struct Case {
    int type;
    std::int64_t numerator, denominator;
    const char* shown;
  };
  const Case cases[] = {
      {5, 0x80000000LL, 1, "2147483648/1"},    // a camera's "infinite" aperture
      {5, 0xFFFFFFFFLL, 0xFFFFFFFFLL, "4294967295/4294967295"},
      {5, 28, 10, "28/10"},
      {10, -1, 3, "-1/3"},
      {10, 0x80000000LL, 1, "-2147483648/1"},  // the same bits, signed
      {10, 5, -2, "-5/2"},
      {10, -7, -2, "7/2"},
  };
  for (bool big : {false, true}) {
    for (const Case& c : cases) {
      ExifFixture f;
      f.bigEndian = big;
      f.exif = {{37378, c.type, {c.numerator, c.denominator}}};
      reader.SetImageFileName(WriteExif(QStringLiteral("r%1.jpg").arg(big), f));
      std::int64_t n = 0, d = 0;
      ASSERT_TRUE(reader.RationalValue(37378, kExifIfd, 0, n, d));
      EXPECT_EQ(FormatRational(n, d), QString::fromLatin1(c.shown)) << "type " << c.type << (big ? " MM" : " II");
    }
  }
}

TEST_F(ExifInfoTest, AsciiTextIsUtf8OrElseCp932) {
  struct Case {
    std::string bytes;
    QString shown;
  };
  const Case cases[] = {
      {"Canon", QStringLiteral("Canon")},
      {"\x8E\x52\x93\x63\x91\xBE\x98\x59", QStringLiteral("山田太郎")},  // CP932
      {"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E", QStringLiteral("山田太郎")},  // UTF-8
      {"(c) \xA9 Foto", QStringLiteral("(c) \uFF69 Foto")},  // a lone 0xA9 is a CP932 half-width kana
      {"a\x81\x0A" "b\tc", QStringLiteral("a\uFFFD b c")},     // neither: replaced, still one line
  };
  // Bytes that are valid UTF-8 are read as UTF-8, and other bytes as CP932. Bytes neither accepts
  // become U+FFFD, and the newline and tab become spaces, as the last case shows.
  for (const Case& c : cases) {
    ExifFixture f;
    f.ifd0 = {Ascii(315, c.bytes)};
    reader.SetImageFileName(WriteExif("a.jpg", f));
    EXPECT_EQ(reader.AsciiValue(315, kIfd0), c.shown) << c.bytes;
  }
}
