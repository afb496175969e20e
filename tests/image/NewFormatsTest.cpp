// The newer picture formats on small files made by the real encoders
// (heif-enc, avifenc, cwebp, img2webp, cjxl, ImageMagick), against the
// pixels of the format's own reference decoder or of the lossless source.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "image/DecodeImageFile.h"
#include "image/ExifInfo.h"
#include "image/ImageError.h"
#include "image/ReadOrientation.h"

namespace {

QString Data(const QString& name) {
  QString root = qEnvironmentVariable("BRINMORA_SOURCE_DIR");
  if (root.isEmpty()) root = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
  return root + QStringLiteral("/tests/image/data/") + name;
}

// The largest difference of one channel between two pictures of one size.
int MaxDifference(const FrameBitmap& a, const FrameBitmap& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i) worst = std::max(worst, std::abs(a.Pixels[i] - b.Pixels[i]));
  return worst;
}

struct PixelCase {
  const char* file;
  const char* reference;  // a PNG, read with the PNG decoder over the same matte
  int width, height;
  int tolerance;
};

class NewFormatPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(NewFormatPixels, MatchTheReferenceDecoder) {
  const PixelCase& c = GetParam();
  DecodeOptions options;
  options.Matte = 0x00336699;
  const FrameBitmap picture = DecodeImageFile(Data(c.file), options);
  const FrameBitmap reference = DecodeImageFile(Data(c.reference), options);
  ASSERT_EQ(picture.Width, c.width);
  ASSERT_EQ(picture.Height, c.height);
  ASSERT_EQ(reference.Width, c.width);
  ASSERT_EQ(reference.Height, c.height);
  EXPECT_LE(MaxDifference(picture, reference), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, NewFormatPixels,
    ::testing::Values(
        // libheif against heif-convert (the same library)
        PixelCase{"photo.heic", "ref_heic.png", 40, 30, 1}, PixelCase{"photo.avif", "ref_avif.png", 40, 30, 1},
        // the container's rotation applied: stored 40 x 30, shown 30 x 40
        PixelCase{"irot6.heic", "ref_irot6.png", 30, 40, 1},
        // Exif orientation 6 inside a HEIC is not applied by the decoder
        PixelCase{"o6.heic", "ref_o6_heic.png", 40, 30, 1},
        // lossless WebP, its first animation frame, lossy WebP against dwebp, alpha over the matte
        PixelCase{"photo.webp", "src.png", 40, 30, 0}, PixelCase{"anim.webp", "src.png", 40, 30, 0},
        PixelCase{"lossy.webp", "ref_lossy_webp.png", 40, 30, 1}, PixelCase{"alpha.webp", "alpha.png", 40, 30, 1},
        // lossless JPEG XL, and a recompressed JPEG with orientation 6 against djxl
        PixelCase{"photo.jxl", "src.png", 40, 30, 0}, PixelCase{"o6.jxl", "ref_o6_jxl.png", 30, 40, 1},
        // TIFF: 8-bit RGB, 16-bit scaled like a 16-bit PNG, grey, palette, CMYK, alpha
        PixelCase{"photo.tif", "src.png", 40, 30, 0}, PixelCase{"deep.tif", "deep16.png", 40, 30, 1},
        PixelCase{"grey.tif", "grey.png", 40, 30, 0}, PixelCase{"palette.tif", "palette.png", 40, 30, 1},
        PixelCase{"cmyk.tif", "cmyk.png", 40, 30, 1}, PixelCase{"alpha.tif", "alpha.png", 40, 30, 1},
        // stored as is: its Orientation tag turns it later
        PixelCase{"o6.tif", "src.png", 40, 30, 0}));

TEST(NewFormatOrientation, TurnedOnceEitherByTheDecoderOrByExif) {
  struct Case {
    const char* file;
    int turn;
  };
  const Case cases[] = {
      {"o6.heic", 0},   // HEIF ignores the Exif orientation
      {"irot6.heic", 0},  // already turned by the decoder
      {"o6.jxl", 0},    // already turned by the decoder
      {"o6.webp", 90},
      {"o6.tif", 90},
      {"photo.webp", 0},
      {"photo.heic", 0},
  };
  for (const Case& c : cases) {
    TExifInfo reader;
    reader.OnError = [](int) { return false; };
    EXPECT_EQ(ReadOrientation(reader, Data(c.file)), c.turn) << c.file;
  }
}

TEST(NewFormatExif, TheJpegReaderReadsTheirExifBlocks) {
  for (const char* file : {"o6.heic", "o6.webp", "o6.jxl"}) {
    TExifInfo reader;
    ASSERT_TRUE(reader.IsExifJpeg(Data(file))) << file;
    reader.SetImageFileName(Data(file));
    EXPECT_EQ(reader.AsciiValue(0x010F, kIfd0), "BrinTest") << file;
    EXPECT_EQ(reader.AsciiValue(36867, kExifIfd), "2021:05:04 10:20:30") << file;
    EXPECT_GT(reader.ImageWidth(), 0) << file;
  }
  TExifInfo plain;
  EXPECT_FALSE(plain.IsExifJpeg(Data("photo.webp")));
  EXPECT_FALSE(plain.IsExifJpeg(Data("photo.heic")));
}

class NewFormatFiles : public ::testing::Test {
 protected:
  QString Copy(const char* from, const QString& to, qint64 keep = -1) {
    QFile in(Data(from));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    if (keep >= 0) bytes.truncate(keep);
    const QString path = dir_.filePath(to);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(NewFormatFiles, ExtensionsAreCaseInsensitiveAndTheSignatureDecidesAmongTheNewer) {
  EXPECT_EQ(DecodeImageFile(Copy("photo.webp", "upper.WEBP")).Width, 40);
  // A WebP named .heic and an AVIF named .jxl are read by their own decoders.
  EXPECT_EQ(DecodeImageFile(Copy("photo.webp", "web.heic")).Width, 40);
  EXPECT_EQ(DecodeImageFile(Copy("photo.avif", "av.jxl")).Width, 40);
  // A PNG named .heic still fails: the older formats go by extension only.
  EXPECT_THROW(DecodeImageFile(Copy("src.png", "png.heic")), ImageError);
}

TEST_F(NewFormatFiles, DamagedFilesFailWithTheLibrarysText) {
  for (const char* file : {"photo.heic", "photo.avif", "photo.webp", "lossy.webp", "photo.jxl", "photo.tif",
                           "anim.webp"}) {
    const QString name = QString::fromLatin1(file);
    const qint64 size = QFileInfo(Data(name)).size();
    for (qint64 keep : {qint64(0), qint64(12), size / 2}) {
      const QString path = Copy(file, QStringLiteral("cut_%1_").arg(keep) + name, keep);
      try {
        DecodeImageFile(path);
        ADD_FAILURE() << file << " cut to " << keep << " decoded";
      } catch (const ImageError& e) {
        EXPECT_FALSE(e.Reason().isEmpty()) << file;
      }
    }
  }
}

TEST_F(NewFormatFiles, TooLargeAPictureIsRefusedBeforeDecoding) {
  DecodeOptions small;
  small.MaxPixels = 100;
  for (const char* file : {"photo.heic", "photo.avif", "photo.webp", "anim.webp", "photo.jxl", "photo.tif"})
    EXPECT_THROW(DecodeImageFile(Data(file), small), ImageError) << file;
}

}  // namespace
