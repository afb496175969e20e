#pragma once
// The values the desktop's player controls read: the playback status, the
// volume as 0.0..1.0 and the metadata of what is heard and shown.
#include <QString>
#include <QVariantMap>

#include "engine/PlayState.h"
#include "remote/RemoteShow.h"

// "Playing", "Paused" or "Stopped"; a start in progress counts as playing.
QString MprisPlaybackStatus(PlayState state);

double MprisVolumeFromBgm(int volume);
// Rounded to the nearest step of the 0..100 volume; out-of-range values clamp.
int BgmVolumeFromMpris(double volume);

// "mm:ss" (also "h:mm:ss") as microseconds; 0 when not a length.
qint64 MicrosecondsFromDurationText(const QString& text);

// xesam:title/artist/album and mpris:length of the song, mpris:artUrl of the
// artwork shown, xesam:url of the picture, and the picture's file name as
// the title when no song is heard. mpris:trackid names the picture and song.
QVariantMap MprisMetadata(const RemoteSong& song, const QString& picturePath);
