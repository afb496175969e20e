/*
 * Connects the remote controls to the running session. Commands go to the engine's slide control
 * or music controller, and queries read the engine, the library's folder list and the music
 * player. Song() builds its answer from four sources: the current track file, the tags stored by
 * SetTags if they are for that same file, a length and position parsed from the player's duration
 * texts, and an artwork file next to the song when the display's art panel is visible. Raise and
 * Quit act on whichever window applies.
 */
#include "ui/SessionRemoteShow.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

#include "library/SlideshowLibrary.h"
#include "remote/MprisValues.h"
#include "ui/SlideshowSession.h"
#include "ui/TfrmDisplay.h"

SessionRemoteShow::SessionRemoteShow(const MainWindowParts& main, SlideshowSession& session, TfrmDisplay& display)
    : main_(main), session_(session), display_(display) {}

// The same calls the display window's keys make (Space, Esc, →, ←, ↑, ↓).
void SessionRemoteShow::StartOrPause() { session_.StartOrPause(); }
void SessionRemoteShow::StopSlideshow() { session_.Engine().Control().StopSlideshow(); }
void SessionRemoteShow::NextImage() { session_.Engine().Control().NextImage(); }
void SessionRemoteShow::PrevImage() { session_.Engine().Control().PrevImage(); }
void SessionRemoteShow::VolumeUp() { session_.Engine().Music().VolumeUp(); }
void SessionRemoteShow::VolumeDown() { session_.Engine().Music().VolumeDown(); }

PlayState SessionRemoteShow::State() const { return session_.Engine().Control().State(); }
// Reports true when the library lists at least one folder; whether those folders hold images is
// not checked.
bool SessionRemoteShow::CanStart() const { return !main_.Library.Folders().isEmpty(); }
int SessionRemoteShow::Volume() const { return session_.Engine().Music().BgmVolume(); }
// A track counts as loaded when the player's URL is not empty.
bool SessionRemoteShow::MusicLoaded() const { return !session_.Engine().Music().Player().Url().isEmpty(); }

QString SessionRemoteShow::PicturePath() const {
  // An idle show reports no picture, even if the engine still names a last image file.
  if (State() == PlayState::Idle) return {};
  return session_.Engine().Show().CurrentImageFile();
}

QString SessionRemoteShow::SongFile() const {
  return MusicLoaded() ? session_.Engine().Music().CurrentBgmFile() : QString();
}

void SessionRemoteShow::SetTags(const QString& file, const BgmTag& tag) {
  taggedFile_ = file;
  tag_ = tag;
}

RemoteSong SessionRemoteShow::Song() const {
  RemoteSong song;
  song.File = SongFile();
  // With no track, the song is returned with every other field left at its default.
  if (song.File.isEmpty()) return song;
  // Tags are used only if they were stored for this exact file. Just after a track change, before
  // the new tags arrive, the older tags are ignored and title, artist and album stay empty.
  if (song.File == taggedFile_) {
    song.Title = tag_.Title;
    song.Artist = tag_.Artist;
    song.Album = tag_.Album;
  }
  MusicPlayer& player = session_.Engine().Music().Player();
  song.LengthMicroseconds = MicrosecondsFromDurationText(player.DurationText());
  song.PositionMicroseconds = MicrosecondsFromDurationText(player.PositionText());
  // The artwork panel shows the file named in the options beside the song
  // when there is one (otherwise the song's own cover, which is no file).
  const QString artName = main_.Library.Options().ArtName;
  if (display_.ArtPanel()->isVisible() && !artName.isEmpty()) {
    // For a song at /music/a.mp3 and ArtName "cover.jpg" this gives /music/cover.jpg, which is
    // used only if it exists as a regular file.
    const QString art = QFileInfo(song.File).absolutePath() + QLatin1Char('/') + artName;
    if (QFileInfo(art).isFile()) song.ArtFile = art;
  }
  return song;
}

void SessionRemoteShow::Raise() {
  // The display window is raised if it is shown; otherwise the main window is.
  QWidget* window = display_.isVisible() ? static_cast<QWidget*>(&display_) : static_cast<QWidget*>(&main_.Window);
  // A minimized window is restored first, so raising and activating it brings it into view.
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

void SessionRemoteShow::Quit() {
  // After the caller's answer has gone out: the close may ask questions.
  QTimer::singleShot(0, &main_.Window, [this] { main_.Window.close(); });
}
