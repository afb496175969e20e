#pragma once
// The narrow port through which remote controls (the desktop's player
// controls, media keys, the phone page) reach a slideshow. Every command is
// the one the display window's keys run, so a remote press and a key press
// behave the same.
#include <QString>

#include "engine/PlayState.h"

// The song heard, as the tag reading gives it.
struct RemoteSong {
  QString File;     // empty when no track is loaded
  QString Title;
  QString Artist;
  QString Album;
  qint64 LengthMicroseconds = 0;  // 0 when unknown
  qint64 PositionMicroseconds = 0;  // where the song is, to the second
  QString ArtFile;  // the artwork picture shown, empty when none
};

class RemoteShow {
 public:
  virtual ~RemoteShow() = default;

  // The key commands: Space, Esc, → and ←, ↑ and ↓.
  virtual void StartOrPause() = 0;
  virtual void StopSlideshow() = 0;
  virtual void NextImage() = 0;
  virtual void PrevImage() = 0;
  virtual void VolumeUp() = 0;
  virtual void VolumeDown() = 0;

  virtual PlayState State() const = 0;
  // A start can do something: the folder list has rows.
  virtual bool CanStart() const = 0;
  // The music volume 0..100.
  virtual int Volume() const = 0;
  // The volume commands act only while a track is loaded.
  virtual bool MusicLoaded() const = 0;
  // The picture on the display; empty when none is shown.
  virtual QString PicturePath() const = 0;
  virtual RemoteSong Song() const = 0;

  // Brings the display (while a slideshow runs) or the main window forward.
  virtual void Raise() = 0;
  // Closes the program as closing the main window does.
  virtual void Quit() = 0;
};
