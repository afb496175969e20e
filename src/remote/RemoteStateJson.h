#pragma once
// What the page's "state" answers: the play state, the song, the picture's
// name and version (the page fetches the picture again when it changes) and
// the volume.
#include <QByteArray>
#include <QString>

#include "remote/RemoteShow.h"

// "Title - Artist", the title alone, or the file's name without its
// extension when the song has no title; empty when no song is loaded.
QString RemoteSongLabel(const RemoteSong& song);

QByteArray RemoteStateJson(const RemoteShow& show, const RemoteSong& song, int pictureVersion);
