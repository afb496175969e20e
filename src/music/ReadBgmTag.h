#pragma once
// The tag record the music title label is built from.
#include <QString>
#include <chrono>

#include "music/BgmTag.h"

// Artist, title and album of an MP3 file (each from ID3v2, else ID3v1, else
// the ID3v2 frames in UTF-8 or UTF-16BE) or of a FLAC, M4A/AAC, Ogg or Opus
// file (its own tags, through TagLib); for WAV, MIDI and WMA only the album. An empty album becomes the name of the
// folder that holds the file (empty for a file in the root folder). Read
// afresh on every call; a missing or unreadable file gives empty fields.
BgmTag ReadBgmTag(const QString& path);

// The last component of the file's folder path; empty in the root folder.
QString HoldingFolderName(const QString& path);

// ReadBgmTag on a thread of its own, waiting at most bound for it: a song on
// a network share that stopped answering gives the fields of an unreadable
// file instead of holding up the calling (user-interface) thread. The read
// left behind ends by itself when its file answers.
BgmTag ReadBgmTagWithin(const QString& path, std::chrono::milliseconds bound);
