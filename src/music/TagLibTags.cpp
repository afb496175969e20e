/*
 * Reads title, artist and album through TagLib's generic FileRef, and the embedded cover through
 * the TagLib file class picked by the lowercased extension. Both public readers first refuse
 * anything but a regular file, then hand TagLib the name's original bytes from EncodeFileName, so
 * a name that is not UTF-8 still opens. Cover search prefers a front-cover picture, else the first
 * picture, and every picture passes through Bytes before it is returned. A std::exception thrown
 * inside TagLib ends in an empty result.
 */
#include "music/TagLibTags.h"

#include <QFileInfo>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tag.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include "platform/FileNameBytes.h"
#include "platform/RegularFile.h"

namespace {

// Covers larger than this are not taken: no artwork needs more.
constexpr unsigned kMaxCoverBytes = 64u << 20;

// to8Bit(true) yields UTF-8, which fromStdString reads; surrounding whitespace is trimmed, so a
// tag of only spaces counts as empty.
QString Text(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)).trimmed(); }

QByteArray Bytes(const TagLib::ByteVector& v) {
  // Empty data and data over kMaxCoverBytes (64 << 20 = 67,108,864 bytes) both give an empty
  // array, which every caller reads as no cover.
  if (v.isEmpty() || v.size() > kMaxCoverBytes) return {};
  return QByteArray(v.data(), static_cast<qsizetype>(v.size()));
}

QByteArray Encoded(const QString& path) { return EncodeFileName(path); }

// Two passes: the first returns a FrontCover picture; the second returns on its first iteration,
// so it yields the first picture of any type.
QByteArray FromFlacPictures(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
  for (const TagLib::FLAC::Picture* p : pictures)
    if (p->type() == TagLib::FLAC::Picture::FrontCover) return Bytes(p->data());
  for (const TagLib::FLAC::Picture* p : pictures) return Bytes(p->data());
  return {};
}

QByteArray FromId3v2(TagLib::ID3v2::Tag* tag) {
  if (!tag) return {};
  // Only APIC frames are examined; a frame in that list that is not an AttachedPictureFrame is
  // skipped by the cast.
  const TagLib::ID3v2::FrameList& frames = tag->frameListMap()["APIC"];
  const TagLib::ID3v2::AttachedPictureFrame* first = nullptr;
  for (const TagLib::ID3v2::Frame* f : frames) {
    const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(f);
    if (!picture) continue;
    if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) return Bytes(picture->picture());
    // Remembers the earliest picture in frame order for the fallback when no front cover exists.
    if (!first) first = picture;
  }
  return first ? Bytes(first->picture()) : QByteArray();
}

QString Suffix(const QString& path) { return QFileInfo(path).suffix().toLower(); }

}  // namespace

// The suffix is lowercased, so "SONG.FLAC" matches.
bool IsTagLibMusicFile(const QString& path) {
  const QString ext = Suffix(path);
  return ext == QLatin1String("flac") || ext == QLatin1String("m4a") || ext == QLatin1String("aac") ||
         ext == QLatin1String("ogg") || ext == QLatin1String("oga") || ext == QLatin1String("opus");
}

BgmTag ReadTagLibTag(const QString& path) {
  BgmTag result;
  // TagLib opens with a plain open, which waits for a FIFO's writer.
  if (!IsRegularFile(path)) return result;
  try {
    const QByteArray name = Encoded(path);
    // The second argument false tells TagLib not to read audio properties, as only tags are used.
    TagLib::FileRef file(name.constData(), false);
    // A format TagLib does not recognise, or a file without tags, leaves every field empty.
    if (file.isNull() || !file.tag()) return result;
    const TagLib::Tag* tag = file.tag();
    result.Title = Text(tag->title());
    result.Artist = Text(tag->artist());
    result.Album = Text(tag->album());
  } catch (const std::exception&) {
    // A fresh BgmTag, so fields filled before the throw are dropped.
    return BgmTag{};
  }
  return result;
}

// An extension outside the branches below falls through to the empty result at the end.
QByteArray ReadEmbeddedCover(const QString& path) {
  if (!IsRegularFile(path)) return {};
  const QByteArray name = Encoded(path);
  const QString ext = Suffix(path);
  try {
    if (ext == QLatin1String("mp3")) {
      TagLib::MPEG::File file(name.constData(), false);
      return file.isValid() ? FromId3v2(file.ID3v2Tag()) : QByteArray();
    }
    if (ext == QLatin1String("flac")) {
      TagLib::FLAC::File file(name.constData(), false);
      if (!file.isValid()) return {};
      QByteArray cover = FromFlacPictures(file.pictureList());
      // FLAC search order: metadata PICTURE blocks, then pictures in the Vorbis comment, then an
      // ID3v2 tag.
      if (cover.isEmpty() && file.xiphComment()) cover = FromFlacPictures(file.xiphComment()->pictureList());
      if (cover.isEmpty()) cover = FromId3v2(file.ID3v2Tag());
      return cover;
    }
    if (ext == QLatin1String("m4a") || ext == QLatin1String("aac")) {
      TagLib::MP4::File file(name.constData(), false);
      if (!file.isValid() || !file.tag()) return {};
      const TagLib::MP4::Item covers = file.tag()->item("covr");
      if (!covers.isValid()) return {};
      // The first covr entry is returned; MP4 cover art is not told apart by picture type here.
      for (const TagLib::MP4::CoverArt& art : covers.toCoverArtList()) return Bytes(art.data());
      return {};
    }
    if (ext == QLatin1String("ogg") || ext == QLatin1String("oga")) {
      TagLib::Ogg::Vorbis::File file(name.constData(), false);
      // Vorbis and Opus keep pictures in the Xiph comment, so both reuse the FLAC picture helper.
      return file.isValid() && file.tag() ? FromFlacPictures(file.tag()->pictureList()) : QByteArray();
    }
    if (ext == QLatin1String("opus")) {
      TagLib::Ogg::Opus::File file(name.constData(), false);
      return file.isValid() && file.tag() ? FromFlacPictures(file.tag()->pictureList()) : QByteArray();
    }
  } catch (const std::exception&) {
  }
  return {};
}
