/*
 * Builds the compact JSON that the phone page reads. It holds the playback status text from
 * MprisPlaybackStatus, a one-line song label, the picture's bare file name with its version
 * counter, and the volume state.
 */
#include "remote/RemoteStateJson.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "remote/MprisValues.h"

QString RemoteSongLabel(const RemoteSong& song) {
  if (song.File.isEmpty()) return {};
  // completeBaseName drops only the last extension, so "a.b.mp3" gives "a.b".
  const QString title = song.Title.isEmpty() ? QFileInfo(song.File).completeBaseName() : song.Title;
  return song.Artist.isEmpty() ? title : title + QStringLiteral(" - ") + song.Artist;
}

QByteArray RemoteStateJson(const RemoteShow& show, const RemoteSong& song, int pictureVersion) {
  QJsonObject o;
  o.insert(QStringLiteral("state"), MprisPlaybackStatus(show.State()));
  o.insert(QStringLiteral("song"), RemoteSongLabel(song));
  // Only the file name is sent, not the folder path; an empty path gives an empty name.
  o.insert(QStringLiteral("picture"), QFileInfo(show.PicturePath()).fileName());
  o.insert(QStringLiteral("pictureVersion"), pictureVersion);
  o.insert(QStringLiteral("volume"), show.Volume());
  o.insert(QStringLiteral("musicLoaded"), show.MusicLoaded());
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
