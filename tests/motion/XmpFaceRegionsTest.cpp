/*
 * Checks how face regions stored as XMP metadata are found and read. PhotoWithXmp copies a real
 * photo and has the exiv2 command-line tool write region tags into it from a command file.
 * ReadXmpPacket then pulls out the packet, and ParseFaceRegions turns the normalized, centre-based
 * areas into corner-based shares of the picture. The tests check that non-face regions are
 * dropped, edges are clipped and areas turn with the orientation. Later cases feed element-form
 * packets, a non-JPEG file and broken or hostile input, which must give fewer or no faces rather
 * than a crash or a hang.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "motion/XmpFaceRegions.h"

namespace {

const char* const kGarden = "/usr/share/backgrounds/mate/nature/Garden.jpg";  // 2560 x 1600

// Writes exiv2 modify commands into the copy of a real camera photo.
QString PhotoWithXmp(const QTemporaryDir& dir, const QStringList& commands) {
  const QString photo = dir.filePath("photo.jpg");
  // QFile::copy refuses to overwrite an existing file, and the second test writes photo.jpg twice
  // in the same directory, so the earlier copy is removed first.
  QFile::remove(photo);
  if (!QFile::copy(kGarden, photo)) return {};
  QFile commandFile(dir.filePath("commands.txt"));
  if (!commandFile.open(QIODevice::WriteOnly)) return {};
  // One command per line, with a trailing newline so the last command is a complete line as well.
  commandFile.write(commands.join('\n').toUtf8() + '\n');
  commandFile.close();
  QProcess exiv2;
  // -m makes exiv2 read its modify commands from the file. A timeout after 30 s or a nonzero exit
  // gives an empty path, which each caller asserts against.
  exiv2.start("exiv2", {"-m", commandFile.fileName(), photo});
  if (!exiv2.waitForFinished(30000) || exiv2.exitCode() != 0) return {};
  return photo;
}

// Item n of the region list, counted from 1 as in the callers. The Area x and y are the region's
// centre, and the unit says all four values are fractions of the picture's size.
QStringList Region(int n, const char* type, double x, double y, double w, double h) {
  const QString item = QStringLiteral("set Xmp.mwg-rs.Regions/mwg-rs:RegionList[%1]/").arg(n);
  return {item + "mwg-rs:Type " + type,
          item + "mwg-rs:Area/stArea:x " + QString::number(x),
          item + "mwg-rs:Area/stArea:y " + QString::number(y),
          item + "mwg-rs:Area/stArea:w " + QString::number(w),
          item + "mwg-rs:Area/stArea:h " + QString::number(h),
          item + "mwg-rs:Area/stArea:unit normalized"};
}

// The size the regions were measured on, which the parser compares with the stored size to decide
// whether to turn them. The RegionList is also declared as a Bag for the items that follow.
QStringList Applied(int w, int h) {
  return {QStringLiteral("set Xmp.mwg-rs.Regions/mwg-rs:AppliedToDimensions/stDim:w %1").arg(w),
          QStringLiteral("set Xmp.mwg-rs.Regions/mwg-rs:AppliedToDimensions/stDim:h %1").arg(h),
          "set Xmp.mwg-rs.Regions/mwg-rs:AppliedToDimensions/stDim:unit pixel",
          "set Xmp.mwg-rs.Regions/mwg-rs:RegionList XmpText type=Bag"};
}

void ExpectShare(const FaceShare& f, double x, double y, double w, double h) {
  EXPECT_NEAR(f.X, x, 1e-9);
  EXPECT_NEAR(f.Y, y, 1e-9);
  EXPECT_NEAR(f.Width, w, 1e-9);
  EXPECT_NEAR(f.Height, h, 1e-9);
}

TEST(XmpFaceRegions, ReadFromAPacketWrittenByExiv2IntoACameraPhoto) {
  if (!QFile::exists(kGarden)) GTEST_SKIP() << "mate-backgrounds is not installed";
  QTemporaryDir dir;
  const QString photo = PhotoWithXmp(dir, Applied(2560, 1600) + Region(1, "Face", 0.25, 0.3, 0.1, 0.2) +
                                              Region(2, "Pet", 0.7, 0.7, 0.1, 0.1) +
                                              Region(3, "Face", 0.95, 0.5, 0.2, 0.2));
  ASSERT_FALSE(photo.isEmpty()) << "exiv2 could not write the regions";
  const QByteArray packet = ReadXmpPacket(photo);
  ASSERT_TRUE(packet.contains("mwg-rs:Regions"));

  // Faces only; centres turned into corners; the one over the edge clipped.
  const std::vector<FaceShare> faces = ParseFaceRegions(packet, 2560, 1600, 0);
  // The Pet region is dropped. The first face's centre 0.25, 0.3 with size 0.1 x 0.2 gives a
  // corner at 0.2, 0.2. The third's left edge is 0.95 - 0.1 = 0.85 and its right edge would be
  // 1.05, so its width is clipped to 0.15, with y = 0.5 - 0.1 = 0.4.
  ASSERT_EQ(faces.size(), 2u);
  ExpectShare(faces[0], 0.2, 0.2, 0.1, 0.2);
  ExpectShare(faces[1], 0.85, 0.4, 0.15, 0.2);
}

TEST(XmpFaceRegions, RegionsOfTheStoredPictureTurnWithAnOrientationOnItsSide) {
  if (!QFile::exists(kGarden)) GTEST_SKIP() << "mate-backgrounds is not installed";
  QTemporaryDir dir;
  // Measured on the picture as stored (2560 x 1600), shown turned a quarter
  // clockwise: the face near the top left ends near the top right.
  const QString stored = PhotoWithXmp(dir, QStringList{"set Exif.Image.Orientation 6"} + Applied(2560, 1600) +
                                               Region(1, "Face", 0.15, 0.25, 0.1, 0.3));
  ASSERT_FALSE(stored.isEmpty());
  std::vector<FaceShare> faces = ParseFaceRegions(ReadXmpPacket(stored), 2560, 1600, 90);
  ASSERT_EQ(faces.size(), 1u);
  // The stored corner is 0.1, 0.1 with size 0.1 x 0.3. Turned clockwise, x becomes 1 - y - h =
  // 0.6, y becomes the old x, and width and height swap.
  ExpectShare(faces[0], 1 - 0.1 - 0.3, 0.1, 0.3, 0.1);
  faces = ParseFaceRegions(ReadXmpPacket(stored), 2560, 1600, 270);
  ASSERT_EQ(faces.size(), 1u);
  // Turned the other way, x becomes the old y, 0.1, and y becomes 1 - x - w = 0.8.
  ExpectShare(faces[0], 0.1, 1 - 0.1 - 0.1, 0.3, 0.1);

  // Measured on the upright picture (1600 x 2560): taken as they are.
  const QString upright = PhotoWithXmp(dir, QStringList{"set Exif.Image.Orientation 6"} + Applied(1600, 2560) +
                                                Region(1, "Face", 0.15, 0.25, 0.1, 0.3));
  ASSERT_FALSE(upright.isEmpty());
  // The measured size 1600 x 2560 differs from the stored 2560 x 1600, so the corner 0.1, 0.1 is
  // kept unturned despite the 90.
  faces = ParseFaceRegions(ReadXmpPacket(upright), 2560, 1600, 90);
  ASSERT_EQ(faces.size(), 1u);
  ExpectShare(faces[0], 0.1, 0.1, 0.1, 0.3);
}

TEST(XmpFaceRegions, ElementFormAndOtherFormatsToo) {
  // Fields written as elements instead of attributes, no dimensions.
  const QByteArray packet = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF
 xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about=""
 xmlns:mwg-rs="http://www.metadataworkinggroup.com/schemas/regions/"
 xmlns:stArea="http://ns.adobe.com/xmp/sType/Area#"><mwg-rs:Regions rdf:parseType="Resource">
 <mwg-rs:RegionList><rdf:Bag><rdf:li rdf:parseType="Resource"><mwg-rs:Type>face</mwg-rs:Type>
 <mwg-rs:Area rdf:parseType="Resource"><stArea:x>0.5</stArea:x><stArea:y>0.5</stArea:y>
 <stArea:w>0.2</stArea:w><stArea:h>0.4</stArea:h></mwg-rs:Area></rdf:li></rdf:Bag>
 </mwg-rs:RegionList></mwg-rs:Regions></rdf:Description></rdf:RDF></x:xmpmeta>)";
  std::vector<FaceShare> faces = ParseFaceRegions(packet, 100, 100, 0);
  ASSERT_EQ(faces.size(), 1u);
  // The lowercase type face is accepted. The centre 0.5, 0.5 with size 0.2 x 0.4 gives the corner
  // 0.4, 0.3, and with no dimensions given nothing is turned.
  ExpectShare(faces[0], 0.4, 0.3, 0.2, 0.4);

  // The same packet inside a file that is not a JPEG (here a PNG chunk's
  // worth of bytes around it) is found by its element.
  QTemporaryDir dir;
  QFile png(dir.filePath("p.png"));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  // The explicit length of 38 keeps the zero bytes in the header, which a plain C string would end
  // at.
  png.write(QByteArray("\x89PNG\r\n\x1a\n....iTXtXML:com.adobe.xmp\0\0\0\0\0", 38) + packet + "....IEND");
  png.close();
  EXPECT_EQ(ReadXmpPacket(png.fileName()), packet);
}

TEST(XmpFaceRegions, HostileOrBrokenPacketsGiveNoFacesAndNoHang) {
  const QByteArray face = R"(<rdf:li><rdf:Description mwg-rs:Type="Face"><mwg-rs:Area stArea:x="0.5" stArea:y="0.5" stArea:w="0.1" stArea:h="0.1"/></rdf:Description></rdf:li>)";
  auto wrap = [](const QByteArray& items) {
    return QByteArray(R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description xmlns:mwg-rs="http://www.metadataworkinggroup.com/schemas/regions/" xmlns:stArea="http://ns.adobe.com/xmp/sType/Area#"><mwg-rs:Regions><mwg-rs:RegionList><rdf:Bag>)") +
           items + "</rdf:Bag></mwg-rs:RegionList></mwg-rs:Regions></rdf:Description></rdf:RDF></x:xmpmeta>";
  };
  // Each entity is ten of the one before, so &c; expands to a thousand characters. It stands in
  // for every 0.5 in the face item.
  const QByteArray laughs = R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>)" +
                            wrap(face).replace("0.5", "&c;");
  struct Case {
    const char* name;
    QByteArray packet;
    std::size_t faces;
  };
  // In the cut-off case, the cut lands 40 bytes past the length of the one-face packet, inside the
  // second item, so only the first complete item counts.
  const Case cases[] = {
      {"one face", wrap(face), 1},
      {"entity declarations are refused whole", laughs, 0},
      {"cut off in the middle keeps what came before", wrap(face + face).left(wrap(face).size() + 40), 1},
      {"not XML", QByteArray(5000, '\x01'), 0},
      {"numbers that are not numbers", wrap(QByteArray(face).replace("0.1", "nan")), 0},
      {"negative size", wrap(QByteArray(face).replace("0.1", "-0.1")), 0},
      {"pixel units are not read", wrap(QByteArray(face).replace("/>", R"( stArea:unit="pixel"/>)")), 0},
      {"over the region cap", wrap(face.repeated(kMaxFaceRegions + 10)), std::size_t(kMaxFaceRegions)},
      {"over the size cap", wrap(face + QByteArray(kMaxXmpPacketBytes, ' ')), 0},
      {"deeply nested and never closed", wrap(QByteArray("<a>").repeated(20000) + face), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed for a 640 x 480 picture with no turn.
    EXPECT_EQ(ParseFaceRegions(c.packet, 640, 480, 0).size(), c.faces);
  }

  // JPEG segments that lie about their length end the walk.
  EXPECT_TRUE(XmpPacketFromJpegBytes(QByteArray("\xFF\xD8\xFF\xE1\xFF\xFFhttp", 10)).isEmpty());
  // A declared length of 1 is shorter than the two length bytes it includes, just as the line
  // above declares more bytes than follow. Both stop the walk empty.
  EXPECT_TRUE(XmpPacketFromJpegBytes(QByteArray("\xFF\xD8\xFF\xE1\x00\x01", 6)).isEmpty());
  EXPECT_TRUE(ReadXmpPacket("/nonexistent/x.jpg").isEmpty());
  // /dev/zero reads as endless zero bytes, yet the call still returns an empty packet.
  EXPECT_TRUE(ReadXmpPacket("/dev/zero").isEmpty());
}

}  // namespace
