/*
 * Exercises DecodeImageFile end to end by writing generated JPEG, PNG, GIF and BMP bytes into a
 * temporary directory and decoding them from disk. The support fixtures build the bytes, the
 * fixture class's Write places them at a path, and FailureOf turns an ImageError into its reason
 * text. Tests either inspect pixels of the returned FrameBitmap or match the reason of a refusal.
 * ExpectPixel reads pixels as blue, green, red bytes, so every expected colour below is written in
 * that order. Beyond the formats, the tests cover a decoder chosen by extension, truncated data,
 * pixel and file size caps, special files and a file name whose bytes are not UTF-8.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "image/DecodeImageFile.h"
#include "image/ImageDecoders.h"
#include "image/ImageError.h"
#include "platform/FileNameBytes.h"
#include "support/ImageFixtures.h"

namespace {

// Expected colour in the bitmap's byte order, blue first, because ExpectPixel compares field b
// with byte 0 of the pixel.
struct Bgr {
  int b, g, r;
};

// Compares the first three bytes at (x, y) with want, each within tolerance. The default of 0
// demands exact values, while JPEG cases pass 1 to 3 to allow for lossy rounding. Each channel is
// checked on its own, so a failure names both the channel and the pixel.
void ExpectPixel(const FrameBitmap& bmp, int x, int y, Bgr want, int tolerance = 0) {
  const std::uint8_t* p = bmp.At(x, y);
  EXPECT_NEAR(p[0], want.b, tolerance) << "blue at " << x << "," << y;
  EXPECT_NEAR(p[1], want.g, tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(p[2], want.r, tolerance) << "red at " << x << "," << y;
}

class DecodeImageFileTest : public ::testing::Test {
 protected:
  // Writes bytes under name in the temporary directory and returns the full path. A failed write
  // is recorded as a test failure, but the path is still returned, so the decode that follows
  // fails as well.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }
  // The reason of the ImageError that decoding path raises, or "" when it decodes.
  QString FailureOf(const QString& path, const DecodeOptions& options = {}) {
    // Only ImageError is caught; any other exception escapes and fails the test. For an
    // ImageError, the helper also checks that the error names this path and that its message
    // quotes it.
    try {
      DecodeImageFile(path, options);
    } catch (const ImageError& e) {
      EXPECT_EQ(e.File(), path);
      EXPECT_TRUE(e.Message().contains(path));
      return e.Reason();
    }
    // A successful decode gives an empty string, so callers use isEmpty() to tell success from
    // refusal.
    return {};
  }
  // Each test gets a fresh directory. Names reused within one test, such as d.jpg, overwrite the
  // earlier file.
  QTemporaryDir dir;
};

// Concatenates count copies of one pixel's samples. For example, Repeat({250, 20, 10}, 128) gives
// 384 bytes, enough for a 16 x 8 RGB image.
std::vector<std::uint8_t> Repeat(std::initializer_list<std::uint8_t> pixel, int count) {
  std::vector<std::uint8_t> v;
  for (int i = 0; i < count; ++i) v.insert(v.end(), pixel);
  return v;
}

// Deterministic pseudo-random bytes from a linear congruential step. Each byte is bits 16 to 23 of
// the new state, so a given seed always yields the same picture and failures reproduce.
std::vector<std::uint8_t> Noise(std::size_t n, unsigned seed) {
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  return v;
}

}  // namespace

TEST_F(DecodeImageFileTest, JpegColourSpacesGiveBgr) {
  const FrameBitmap rgb = DecodeImageFile(Write("rgb.jpg", MakeJpeg(16, 8, JCS_RGB, Repeat({250, 20, 10}, 128))));
  ASSERT_EQ(rgb.Width, 16);
  ASSERT_EQ(rgb.Height, 8);
  ExpectPixel(rgb, 5, 5, {10, 20, 250}, 3);

  const FrameBitmap grey = DecodeImageFile(Write("grey.JPEG", MakeJpeg(8, 8, JCS_GRAYSCALE, Repeat({77}, 64))));
  ExpectPixel(grey, 3, 3, {77, 77, 77}, 1);

  // Adobe CMYK is stored inverted: (255, 0, 0, 255) is no cyan, full magenta
  // and yellow, no black, which is red.
  const FrameBitmap cmyk = DecodeImageFile(Write("cmyk.Jpe", MakeJpeg(8, 8, JCS_CMYK, Repeat({255, 0, 0, 255}, 64))));
  ExpectPixel(cmyk, 4, 4, {0, 0, 255}, 3);
  // Inverted CMYK with no cyan, magenta or yellow and a stored black of 128 is about half black,
  // so each channel lands near 128.
  const FrameBitmap halfBlack = DecodeImageFile(Write("k.jpg", MakeJpeg(8, 8, JCS_CMYK, Repeat({255, 255, 255, 128}, 64))));
  ExpectPixel(halfBlack, 4, 4, {128, 128, 128}, 3);
}

TEST_F(DecodeImageFileTest, PngColourTypes) {
  // Two RGB pixels (1, 2, 3) and (4, 5, 6) must come back reversed, as (3, 2, 1) and (6, 5, 4).
  PngFixture rgb{2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}};
  FrameBitmap b = DecodeImageFile(Write("rgb.png", MakePng(rgb)));
  ExpectPixel(b, 0, 0, {3, 2, 1});
  ExpectPixel(b, 1, 0, {6, 5, 4});

  // Palette with a fully transparent entry: that pixel takes the matte colour.
  PngFixture pal{2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {10, 20, 30, 40, 50, 60}, {255, 0}};
  DecodeOptions matte;
  matte.Matte = MakeColorRef(9, 8, 7);
  // Pixel 0 uses opaque palette entry (10, 20, 30) and reads back as (30, 20, 10). Pixel 1 uses
  // entry 1, whose alpha is 0, so it takes the matte: given as 9, 8, 7, it is read back as 7, 8,
  // 9.
  b = DecodeImageFile(Write("pal.PNG", MakePng(pal)), matte);
  ExpectPixel(b, 0, 0, {30, 20, 10});
  ExpectPixel(b, 1, 0, {7, 8, 9});

  // 1-bit grey: 0b10100000 gives white, black, white, black.
  PngFixture grey1{4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}, {}, {}};
  b = DecodeImageFile(Write("g1.png", MakePng(grey1)));
  ExpectPixel(b, 0, 0, {255, 255, 255});
  ExpectPixel(b, 1, 0, {0, 0, 0});

  // Grey with alpha over the default white matte: 100 at alpha 51 is
  // (100 * 51 + 255 * 204 + 127) / 255 = 224.
  PngFixture greyAlpha{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {100, 51}, {}, {}};
  b = DecodeImageFile(Write("ga.png", MakePng(greyAlpha)));
  ExpectPixel(b, 0, 0, {224, 224, 224});

  // Text chunks are skipped without harm.
  PngFixture text = rgb;
  text.withText = true;
  b = DecodeImageFile(Write("text.png", MakePng(text)));
  ExpectPixel(b, 1, 0, {6, 5, 4});

  // 16-bit samples are scaled to 8 bits (0xFFFF -> 255, 0x8080 -> 128, 0 -> 0).
  PngFixture rgb16{1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}, {}, {}};
  b = DecodeImageFile(Write("rgb16.png", MakePng(rgb16)));
  // The first sample pair, 0xFFFF, is red, so 255 ends up in the third byte.
  ExpectPixel(b, 0, 0, {0, 128, 255});
}

// A 13 x 11 noise image with alpha must decode the same with and without Adam7 interlacing. The
// odd width and height leave partial interlace passes. Pixel (0, 0) is also checked against
// ComposeOver of each sample and its alpha over the matte, whose blue is 120.
TEST_F(DecodeImageFileTest, InterlacedPngWithAlphaMatchesPlain) {
  PngFixture plain{13, 11, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, Noise(13 * 11 * 4, 7), {}, {}};
  PngFixture interlaced = plain;
  interlaced.interlaced = true;
  DecodeOptions options;
  options.Matte = MakeColorRef(40, 80, 120);
  const FrameBitmap a = DecodeImageFile(Write("plain.png", MakePng(plain)), options);
  const FrameBitmap b = DecodeImageFile(Write("inter.png", MakePng(interlaced)), options);
  EXPECT_EQ(a, b);
  const std::uint8_t* s = plain.samples.data();  // pixel (0, 0): r, g, b, a
  ExpectPixel(a, 0, 0, {ComposeOver(s[2], s[3], 120), ComposeOver(s[1], s[3], 80), ComposeOver(s[0], s[3], 40)});
}

// The bitmap takes the logical screen's size, not the frame's. The palette holds red, green and
// blue at indices 0 to 2. Indices {0, 1, 2, 0} fill the 2 x 2 frame row by row from (1, 1). Pixels
// outside the frame, and the one with transparent index 2, take the matte.
TEST_F(DecodeImageFileTest, GifFirstFrameOnLogicalScreen) {
  // Screen 4 x 3, a 2 x 2 frame at (1, 1); index 2 is transparent.
  GifFixture f{4, 3, 1, 1, 2, 2, false, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 1, 2, 0}};
  DecodeOptions options;
  options.Matte = MakeColorRef(1, 2, 3);
  const FrameBitmap b = DecodeImageFile(Write("a.GIF", MakeGif(f)), options);
  ASSERT_EQ(b.Width, 4);
  ASSERT_EQ(b.Height, 3);
  ExpectPixel(b, 0, 0, {3, 2, 1});    // outside the frame
  ExpectPixel(b, 1, 1, {0, 0, 255});  // red
  ExpectPixel(b, 2, 1, {0, 255, 0});  // green
  ExpectPixel(b, 1, 2, {3, 2, 1});    // transparent
  ExpectPixel(b, 2, 2, {0, 0, 255});

  // A 3 x 9 frame with two colours and no transparent index (-1). Nine rows give each of the four
  // GIF interlace passes at least one row: 0 and 8, then 4, then 2 and 6, then 1, 3, 5 and 7. The
  // interlaced copy must therefore be reordered to match the plain one.
  GifFixture tall{3, 9, 0, 0, 3, 9, false, -1, {0, 0, 0, 255, 255, 255}, {}};
  for (int i = 0; i < 27; ++i) tall.indices.push_back(static_cast<std::uint8_t>((i / 3 + i) % 2));
  GifFixture tallInterlaced = tall;
  tallInterlaced.interlaced = true;
  EXPECT_EQ(DecodeImageFile(Write("t.gif", MakeGif(tall))), DecodeImageFile(Write("ti.gif", MakeGif(tallInterlaced))));
}

// A 3 x 2 BMP written by Qt's own encoder. The changed pixel in the second row checks both channel
// order and where rows land.
TEST_F(DecodeImageFileTest, BmpThroughQt) {
  QImage image(3, 2, QImage::Format_RGB888);
  image.fill(QColor(10, 20, 30));
  image.setPixelColor(2, 1, QColor(200, 100, 50));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "BMP"));
  const FrameBitmap b = DecodeImageFile(Write("pic.Bmp", bytes));
  ASSERT_EQ(b.Width, 3);
  ExpectPixel(b, 0, 0, {30, 20, 10});
  ExpectPixel(b, 2, 1, {50, 100, 200});
}

// Each file's contents disagree with its extension. Because the decoder is picked by name, a PNG
// called .JPG must fail with a reason that mentions JPEG. Missing and empty files must also give a
// non-empty reason.
TEST_F(DecodeImageFileTest, WrongExtensionFailsInTheNamedDecoder) {
  PngFixture rgb{1, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3}, {}, {}};
  const QString reason = FailureOf(Write("png.JPG", MakePng(rgb)));
  EXPECT_TRUE(reason.contains(QStringLiteral("JPEG"))) << reason.toStdString();
  EXPECT_FALSE(FailureOf(Write("jpeg.png", MakeJpeg(8, 8, JCS_GRAYSCALE, Repeat({1}, 64)))).isEmpty());
  EXPECT_FALSE(FailureOf(Write("png.gif", MakePng(rgb))).isEmpty());
  EXPECT_FALSE(FailureOf(Write("png.bmp", MakePng(rgb))).isEmpty());
  EXPECT_FALSE(FailureOf(dir.filePath("missing.jpg")).isEmpty());
  EXPECT_FALSE(FailureOf(Write("empty.jpg", QByteArray())).isEmpty());
}

TEST_F(DecodeImageFileTest, TruncatedAndCorruptFilesFail) {
  const QByteArray jpeg = MakeJpeg(64, 64, JCS_RGB, Noise(64 * 64 * 3, 1), 90);
  PngFixture pngFixture{64, 64, PNG_COLOR_TYPE_RGB, 8, false, Noise(64 * 64 * 3, 2), {}, {}};
  const QByteArray png = MakePng(pngFixture);
  GifFixture gifFixture{64, 64, 0, 0, 64, 64, false, -1, Noise(256 * 3, 3), Noise(64 * 64, 4)};
  const QByteArray gif = MakeGif(gifFixture);
  QImage image(64, 64, QImage::Format_RGB888);
  image.fill(Qt::gray);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");

  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Each intact file must decode first, so a failure below comes from the cut alone. Ten bytes
  // leaves part of a header, half leaves a partial image, and dropping the last 30 bytes removes
  // the end of the data.
  for (const Case& c : {Case{"j.jpg", jpeg}, Case{"p.png", png}, Case{"g.gif", gif}, Case{"b.bmp", bmp}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(FailureOf(Write(c.name, c.bytes)).isEmpty());
    for (qsizetype cut : {qsizetype(10), c.bytes.size() / 2, c.bytes.size() - 30})
      EXPECT_FALSE(FailureOf(Write(c.name, c.bytes.left(cut))).isEmpty()) << "cut at " << cut;
  }
  // Garbage after a valid header: the data stream is damaged.
  QByteArray badPng = png;
  // Bytes from offset 60 up to 20 before the end are overwritten with i * 7 truncated to a byte.
  // This leaves the 8-byte signature and 25-byte IHDR chunk (33 bytes) intact and damages only
  // what follows.
  for (qsizetype i = 60; i < badPng.size() - 20; ++i) badPng[i] = static_cast<char>(i * 7);
  EXPECT_FALSE(FailureOf(Write("bad.png", badPng)).isEmpty());
}

TEST_F(DecodeImageFileTest, HugePicturesAreRefusedBeforeAllocation) {
  // A PNG header that claims 70000 x 2 pixels.
  PngFixture wide{70000, 2, PNG_COLOR_TYPE_GRAY, 1, false, std::vector<std::uint8_t>(8750 * 2), {}, {}};
  EXPECT_TRUE(FailureOf(Write("wide.png", MakePng(wide))).contains(QStringLiteral("大きすぎます")));

  // With MaxPixels at 1000, a 40 x 40 picture (1600 pixels) exceeds the cap, and JPEG and GIF must
  // both refuse it.
  DecodeOptions small;
  small.MaxPixels = 1000;
  const QByteArray jpeg = MakeJpeg(40, 40, JCS_GRAYSCALE, Repeat({9}, 1600));
  EXPECT_TRUE(FailureOf(Write("big.jpg", jpeg), small).contains(QStringLiteral("大きすぎます")));
  GifFixture gif{40, 40, 0, 0, 40, 40, false, -1, {0, 0, 0}, std::vector<std::uint8_t>(1600)};
  EXPECT_TRUE(FailureOf(Write("big.gif", MakeGif(gif)), small).contains(QStringLiteral("大きすぎます")));
}

namespace {

// A one-row 16-bit BMP: an info header of headerSize bytes (40, or 108 for
// one that carries an alpha mask), the masks when compression is 3, then the
// pixels (two bytes each, rows padded to four bytes).
QByteArray SixteenBitBmp(int headerSize, int compression, std::vector<std::uint32_t> masks,
                         std::vector<std::uint16_t> pixels) {
  // The header buffer is the 14-byte file header plus an info header of headerSize bytes,
  // zero-filled so unset fields read as 0.
  QByteArray header(14 + headerSize, '\0');
  // Stores v little-endian in the given number of bytes starting at offset at, the byte order of
  // every BMP field written here.
  auto put = [](QByteArray& b, int at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  QByteArray extra;
  // A 40-byte info header with compression 3 carries no masks, so they are appended after it, 4
  // bytes each.
  if (headerSize == 40 && compression == 3)
    for (std::uint32_t m : masks) extra.append(QByteArray(4, '\0')), put(extra, extra.size() - 4, m, 4);
  // A header of at least 56 bytes has room for the masks inside it, starting at offset 54, which
  // is 14 + 40.
  if (headerSize >= 56)
    for (std::size_t i = 0; i < masks.size(); ++i) put(header, 54 + 4 * static_cast<int>(i), masks[i], 4);
  QByteArray row;
  for (std::uint16_t p : pixels) row.append(static_cast<char>(p & 0xFF)).append(static_cast<char>(p >> 8));
  while (row.size() % 4) row.append('\0');
  header[0] = 'B';
  header[1] = 'M';
  // Pixels start after both headers and any appended masks. In the 5-6-5 case that is 14 + 40 + 12
  // = 66.
  const int offset = 14 + headerSize + static_cast<int>(extra.size());
  put(header, 2, static_cast<std::uint32_t>(offset + row.size()), 4);
  put(header, 10, static_cast<std::uint32_t>(offset), 4);
  put(header, 14, static_cast<std::uint32_t>(headerSize), 4);
  // Width is the pixel count and height is 1, followed by one plane and 16 bits per pixel at
  // offsets 26 and 28.
  put(header, 18, static_cast<std::uint32_t>(pixels.size()), 4);
  put(header, 22, 1, 4);
  put(header, 26, 1, 2);
  put(header, 28, 16, 2);
  put(header, 30, static_cast<std::uint32_t>(compression), 4);
  return header + extra + row;
}

}  // namespace

TEST_F(DecodeImageFileTest, SixteenBitBmpChannelsSpanTheFullRange) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<Bgr> want;
  };
  DecodeOptions options;
  options.Matte = MakeColorRef(10, 20, 30);
  // Each channel is scaled by value * 255 / max and rounded. In 5-6-5, blue 8 of 31 gives 65.8, so
  // 66; green 32 of 63 gives 129.5, so 130. In 5-5-5, blue 3 of 31 gives 24.7, so 25. In 4-4-4-4
  // each step is worth 17, so 0xF8C4 has alpha 15 (opaque), red 8 → 136, green 12 → 204 and blue 4
  // → 68.
  const Case cases[] = {
      // 5-6-5: white, then r=16 g=32 b=8 -> 16*255/31, 32*255/63, 8*255/31 rounded
      {"565", SixteenBitBmp(40, 3, {0xF800, 0x07E0, 0x001F}, {0xFFFF, 16 << 11 | 32 << 5 | 8}),
       {{255, 255, 255}, {66, 130, 132}}},
      // 5-5-5 without bit fields: white, then r=1 g=2 b=3, then black
      {"555", SixteenBitBmp(40, 0, {}, {0x7FFF, 1 << 10 | 2 << 5 | 3, 0}), {{255, 255, 255}, {25, 16, 8}, {0, 0, 0}}},
      // 4-4-4-4 with alpha: opaque r=8 g=12 b=4, opaque white, fully transparent (the matte)
      {"4444", SixteenBitBmp(108, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}, {0xF8C4, 0xFFFF, 0x0FFF}),
       {{68, 204, 136}, {255, 255, 255}, {30, 20, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameBitmap b = DecodeImageFile(Write(QStringLiteral("%1.bmp").arg(QLatin1String(c.name)), c.bytes), options);
    // SixteenBitBmp writes one row holding every pixel, so the width equals the number of expected
    // colours.
    ASSERT_EQ(b.Width, static_cast<int>(c.want.size()));
    for (std::size_t x = 0; x < c.want.size(); ++x) ExpectPixel(b, static_cast<int>(x), 0, c.want[x]);
  }
}

namespace {

// The JPEG with its frame header's height and width replaced.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
  // Walks the segments from offset 2, just past the start marker. Each step reads the two-byte
  // big-endian length and skips length + 2 bytes. At the first SOF0, SOF1 or SOF2 marker, height
  // is written at i + 5 and width at i + 7, past the marker, the length and the precision byte.
  for (qsizetype i = 2; i + 9 < jpeg.size();) {
    const auto marker = static_cast<std::uint8_t>(jpeg[i + 1]);
    const int length = static_cast<std::uint8_t>(jpeg[i + 2]) << 8 | static_cast<std::uint8_t>(jpeg[i + 3]);
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xFF);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xFF);
      return jpeg;
    }
    i += 2 + length;
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

}  // namespace

TEST_F(DecodeImageFileTest, DamagedJpegDataIsRefusedWithTheDecodersText) {
  const QByteArray jpeg = MakeJpeg(64, 64, JCS_RGB, Noise(64 * 64 * 3, 5), 90);
  const QByteArray endMarker("\xFF\xD9", 2);
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  // Each damage must produce the JPEG library's own warning or error text as the reason: a missing
  // end marker, an early end marker, or a frame that claims more pixels than the data holds.
  const Case cases[] = {
      {"last two bytes missing", jpeg.left(jpeg.size() - 2), "Premature end of JPEG file"},
      {"half the data, then an end marker", jpeg.left(jpeg.size() / 2) + endMarker, "premature end of data segment"},
      {"a frame header that claims 14000 x 14000", WithFrameSize(jpeg, 14000, 14000), "Premature end of JPEG file"},
      {"a frame header that claims twice the size", WithFrameSize(jpeg, 128, 128), "premature end of data segment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(FailureOf(Write("d.jpg", c.bytes)).contains(QLatin1String(c.reason)))
        << FailureOf(Write("d.jpg", c.bytes)).toStdString();
  }
  // The unaltered file still decodes, so the failures above come from the damage alone.
  EXPECT_TRUE(FailureOf(Write("whole.jpg", jpeg)).isEmpty());
}

// What people's disks hold beside photos: each is refused at once with a
// reason, without blocking on a FIFO, reading a device without end or
// loading a file past the size cap; a photo whose name is not UTF-8 decodes.
TEST_F(DecodeImageFileTest, HostileEntriesFailFastAndOddNamesDecode) {
  // A FIFO named like a JPEG. A blocking open for reading would wait for a writer, so it must be
  // refused as not a regular file.
  const QString fifo = dir.filePath("01.jpg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  const QString zero = dir.filePath("zero.jpg");
  // These links resolve to devices whose reads never end, and both must be refused with the same
  // reason as the FIFO.
  ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
  const QString random = dir.filePath("random.png");
  ASSERT_EQ(::symlink("/dev/urandom", QFile::encodeName(random).constData()), 0);
  const QString folder = dir.filePath("folder.jpg");
  ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
  const QString empty = Write("empty.jpg", {});
  const QString huge = dir.filePath("huge.bmp");
  {
    QFile f(huge);  // sparse: takes no room on the disk
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A sparse file just over 1 << 30 bytes, for which the test expects the file-size reason
    // rather than a decode attempt.
    ASSERT_TRUE(f.resize((qint64(1) << 30) + 1));
  }
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {fifo, QStringLiteral("通常のファイルではありません。")},
      {zero, QStringLiteral("通常のファイルではありません。")},
      {random, QStringLiteral("通常のファイルではありません。")},
      {folder, QStringLiteral("通常のファイルではありません。")},
      {huge, QStringLiteral("ファイルが大きすぎます。")},
  };
  // Timing all refusals together catches a device, or the large file, being read instead of
  // refused up front.
  const auto start = std::chrono::steady_clock::now();
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.path), c.reason) << c.path.toStdString();
  // An empty regular file is refused as well; only a non-empty reason is required.
  EXPECT_FALSE(FailureOf(empty).isEmpty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  // The name's bytes are not valid UTF-8. The decode below succeeds only if the QString from
  // DecodeFileName leads back to these exact bytes.
  const QByteArray oddName = dir.path().toUtf8() + "/\x93\xFA\x96\x7B.jpg";
  const QString odd = DecodeFileName(oddName);
  ASSERT_TRUE(WriteFile(QFile::decodeName(dir.path().toUtf8() + "/plain.jpg"),
                        MakeJpeg(3, 2, JCS_RGB, Repeat({10, 200, 30}, 6))));
  // The file is created under a plain name and renamed with raw bytes through the C library, so
  // writing it does not depend on how Qt encodes the odd name.
  ASSERT_EQ(::rename((dir.path().toUtf8() + "/plain.jpg").constData(), oddName.constData()), 0);
  const FrameBitmap picture = DecodeImageFile(odd);
  EXPECT_EQ(picture.Width, 3);
  EXPECT_EQ(picture.Height, 2);
}
