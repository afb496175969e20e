#pragma once
// Tags and the embedded cover of the newer music formats (FLAC, MP4/M4A,
// AAC, Ogg Vorbis, Opus) and of MP3's Unicode frames, read with TagLib. A
// missing, damaged or untagged file gives empty fields, never an error.
#include <QByteArray>
#include <QString>

#include "music/BgmTag.h"

// True for the extensions whose tags come from TagLib: .flac .m4a .aac .ogg .oga .opus.
bool IsTagLibMusicFile(const QString& path);

// Title, artist and album from the file's own tags (Vorbis comments, MP4 atoms, ...).
BgmTag ReadTagLibTag(const QString& path);

// The encoded bytes (JPEG, PNG, ...) of the picture embedded in the song:
// ID3 APIC, FLAC PICTURE, MP4 covr or Vorbis METADATA_BLOCK_PICTURE, the front
// cover first, else the first picture. Empty when there is none.
QByteArray ReadEmbeddedCover(const QString& path);
