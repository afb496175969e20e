#pragma once
// The remote controls' port onto the running program: the engine's own key
// commands, its state, the song and the picture, the windows to raise and
// the close to run.
#include <QString>

#include "music/BgmTag.h"
#include "remote/RemoteShow.h"
#include "ui/MainWindowParts.h"

class SlideshowSession;
class TfrmDisplay;

class SessionRemoteShow final : public RemoteShow {
 public:
  SessionRemoteShow(const MainWindowParts& main, SlideshowSession& session, TfrmDisplay& display);

  void StartOrPause() override;
  void StopSlideshow() override;
  void NextImage() override;
  void PrevImage() override;
  void VolumeUp() override;
  void VolumeDown() override;
  PlayState State() const override;
  bool CanStart() const override;
  int Volume() const override;
  bool MusicLoaded() const override;
  QString PicturePath() const override;
  RemoteSong Song() const override;
  void Raise() override;
  void Quit() override;

  // The current track's file (empty when none is loaded), and its tags once
  // read off the user-interface thread.
  QString SongFile() const;
  void SetTags(const QString& file, const BgmTag& tag);

 private:
  const MainWindowParts main_;
  SlideshowSession& session_;
  TfrmDisplay& display_;
  QString taggedFile_;
  BgmTag tag_;
};
