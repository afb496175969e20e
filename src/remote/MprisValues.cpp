/*
 * Pure conversions from the show's values to what the MPRIS player interface carries: a status
 * string, the volume on a 0.0..1.0 scale and back, a duration text in microseconds, and a metadata
 * map whose track id hashes the picture and song paths, so the same pair always gives the same id.
 */
#include "remote/MprisValues.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>

QString MprisPlaybackStatus(PlayState state) {
  switch (state) {
    case PlayState::Playing:
    case PlayState::Starting: return QStringLiteral("Playing");
    case PlayState::Paused: return QStringLiteral("Paused");
    // Idle leaves the switch and is reported as "Stopped".
    case PlayState::Idle: break;
  }
  return QStringLiteral("Stopped");
}

double MprisVolumeFromBgm(int volume) { return std::clamp(volume, 0, 100) / 100.0; }

int BgmVolumeFromMpris(double volume) {
  if (std::isnan(volume)) return 0;
  // NaN would pass through the clamp, so it is caught first; otherwise 0.456 gives 45.6, rounded
  // to 46, and 1.7 clamps to 1.0, giving 100.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
}

qint64 MicrosecondsFromDurationText(const QString& text) {
  const QStringList parts = text.trimmed().split(u':');
  if (parts.size() < 2 || parts.size() > 3) return 0;
  qint64 seconds = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const int v = part.toInt(&ok);
    if (!ok || v < 0) return 0;
    // Each part multiplies the total so far by 60: "1:02:03" gives (1*60+2)*60+3 = 3723 seconds; a
    // part above 59 is not refused, so "1:75" gives 135 seconds.
    seconds = seconds * 60 + v;
  }
  return seconds * 1000000;
}

namespace {

// A D-Bus object path unique to the picture and song (their paths hashed).
QDBusObjectPath TrackId(const RemoteSong& song, const QString& picturePath) {
  const QByteArray key = (picturePath + u'\n' + song.File).toUtf8();
  // Only the first 16 hex digits of the SHA-1 are kept, and hex digits are all valid characters of
  // a D-Bus path element.
  const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
  return QDBusObjectPath(QStringLiteral("/org/brinmora/track/t") + QString::fromLatin1(hash));
}

}  // namespace

QVariantMap MprisMetadata(const RemoteSong& song, const QString& picturePath) {
  QVariantMap m;
  if (picturePath.isEmpty() && song.File.isEmpty()) return m;
  m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId(song, picturePath)));
  QString title = song.Title;
  if (!song.File.isEmpty()) {
    if (!song.Artist.isEmpty()) m.insert(QStringLiteral("xesam:artist"), QStringList{song.Artist});
    if (!song.Album.isEmpty()) m.insert(QStringLiteral("xesam:album"), song.Album);
    if (song.LengthMicroseconds > 0) m.insert(QStringLiteral("mpris:length"), song.LengthMicroseconds);
    if (!song.ArtFile.isEmpty())
      m.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(song.ArtFile).toString(QUrl::FullyEncoded));
  }
  if (!picturePath.isEmpty()) {
    m.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(picturePath).toString(QUrl::FullyEncoded));
    // The picture's file name becomes the title only when there is neither a song file nor a song
    // title.
    if (title.isEmpty() && song.File.isEmpty()) title = QFileInfo(picturePath).fileName();
  }
  // A song without a title falls back to its file name minus the last suffix: "Wave.take2.mp3"
  // gives "Wave.take2".
  if (title.isEmpty() && !song.File.isEmpty()) title = QFileInfo(song.File).completeBaseName();
  if (!title.isEmpty()) m.insert(QStringLiteral("xesam:title"), title);
  return m;
}
