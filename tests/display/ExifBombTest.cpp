// Hostile Exif entries: whatever count an entry claims, the reader and the
// Exif box lines hold no more than the bytes the file really has. Besides
// the cases built here, every file of the Exif fuzz regressions is read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "display/ExifLines.h"
#include "image/ExifInfo.h"
#include "support/ExifFixture.h"
#include "support/LibraryTestFiles.h"

namespace {

struct BombCase {
  QString name;
  QByteArray bytes;
};

// A tag of every line of the box, each with the type and count given and no
// data behind it.
ExifFixture EveryLineClaims(int type, std::uint32_t count) {
  ExifFixture f;
  for (int tag : {258, 259, 262, 274, 277, 284, 530, 531, 282, 283, 296, 306, 271, 272, 305, 315, 33432})
    f.ifd0.push_back({tag, type, {}, "", count, 0});
  for (int tag : {0x9000, 40960, 40961, 40962, 40963, 37121, 37122, 40964, 36867, 36868, 37520, 37521, 37522,
                  33434, 37377, 37378, 37379, 37380, 37381, 37382, 37383, 37384, 37385, 37386, 33437, 34850,
                  34852, 34855, 41483, 41486, 41487, 41492, 41493, 41495, 0xA300, 41729})
    f.exif.push_back({tag, type, {}, "", count, 0});
  return f;
}

std::vector<BombCase> Cases() {
  std::vector<BombCase> cases;
  for (const auto& [type, count] : std::vector<std::pair<int, std::uint32_t>>{
           {0, 0x3FFFFFFFu}, {13, 0xFFFFFFFFu}, {0xFFFF, 0x7FFFFFFFu}, {3, 0x40000000u}, {7, 0xFFFFFFF0u}}) {
    ExifFixture iso;
    iso.exif = {{34855, type, {}, "", count, 0}};
    cases.push_back({QStringLiteral("ISO type %1 count %2").arg(type).arg(count), BuildExifJpeg(BuildTiff(iso))});
    cases.push_back({QStringLiteral("every line type %1 count %2").arg(type).arg(count),
                     BuildExifJpeg(BuildTiff(EveryLineClaims(type, count)))});
  }
  // Real values in bulk: many ISO values, as SHORT and as LONG.
  for (int type : {3, 4}) {
    ExifFixture many;
    many.exif = {{34855, type, std::vector<std::int64_t>(20000, 400)}};
    cases.push_back({QStringLiteral("20000 ISO values of type %1").arg(type), BuildExifJpeg(BuildTiff(many))});
  }
  const QDir regressions(SourceFile("fuzz/regressions/exif"));
  for (const QString& name : regressions.entryList(QDir::Files)) {
    QFile file(regressions.filePath(name));
    if (file.open(QIODevice::ReadOnly)) cases.push_back({name, file.readAll()});
  }
  return cases;
}

qsizetype CharactersIn(const QStringList& lines) {
  qsizetype n = 0;
  for (const QString& line : lines) n += line.size();
  return n;
}

}  // namespace

// The box of any file holds at most a few characters per byte of the file
// plus its fixed captions: a claimed count never turns into work.
TEST(ExifBombTest, TheBoxNeverHoldsMoreThanTheFileHas) {
  const std::vector<BombCase> cases = Cases();
  ASSERT_GE(cases.size(), 14u) << "the fuzz regressions were not found";
  for (const BombCase& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    TExifInfo reader;
    reader.OnError = [](int) { return false; };
    reader.ReadBytes(c.bytes, c.name);
    const QStringList lines = ExifLinesOfReader(reader, c.name);
    EXPECT_LE(CharactersIn(lines), 3 * c.bytes.size() + 4096);
    for (const TEntryItem& e : reader.MainEntries()) {
      const std::size_t size = static_cast<std::size_t>(ExifTypeSize(e.Type));
      EXPECT_LE(static_cast<std::size_t>(reader.ValueCount(e.Tag, e.Directory)) * size, e.Data.size());
      EXPECT_LE(e.Data.size(), static_cast<std::size_t>(c.bytes.size()));
      if (size == 0) {
        EXPECT_EQ(reader.ValueCount(e.Tag, e.Directory), 0);
      }
    }
  }
}

// An ISO entry of a type without values shows its caption and nothing else.
TEST(ExifBombTest, AnIsoEntryOfUnknownTypeShowsNoValues) {
  ExifFixture f;
  f.exif = {{34855, 0, {}, "", 0x3FFFFFFFu, 0}, {36867, 2, {}, "2010:08:15 09:30:00"}};
  TExifInfo reader;
  reader.OnError = [](int) { return false; };
  reader.ReadBytes(BuildExifJpeg(BuildTiff(f)), "a.jpg");
  const QStringList lines = ExifLinesOfReader(reader, "a.jpg");
  EXPECT_TRUE(lines.contains("ISOSpeedRatings : ")) << lines.join(" | ").toStdString();
  EXPECT_TRUE(lines.contains("DateTimeOriginal : 2010:08:15 09:30:00"));
}
