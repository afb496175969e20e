// libFuzzer target: the tag and cover reading of the newer music formats
// over any bytes, written to a file of each extension in turn (TagLib reads
// files by name).
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "music/TagLibTags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString base = QStringLiteral("/tmp/brinmora-fuzz-taglib-%1.").arg(getpid());
  for (const char* ext : {"flac", "m4a", "ogg", "opus", "mp3"}) {
    const QString path = base + QLatin1String(ext);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    file.close();
    const BgmTag tag = ReadTagLibTag(path);
    const QByteArray cover = ReadEmbeddedCover(path);
    if (tag.Title.size() < 0 || cover.size() < 0) __builtin_trap();
    QFile::remove(path);
  }
  return 0;
}
