#pragma once
// A show that records the key commands it receives and follows them as the
// engine would: start/pause toggles, stop returns to idle, the volume moves
// one step while a track is loaded.
#include <QStringList>
#include <algorithm>

#include "remote/RemoteShow.h"

class FakeRemoteShow final : public RemoteShow {
 public:
  void StartOrPause() override {
    calls << "StartOrPause";
    state = state == PlayState::Playing ? PlayState::Paused : PlayState::Playing;
  }
  void StopSlideshow() override {
    calls << "Stop";
    state = PlayState::Idle;
  }
  void NextImage() override { calls << "Next"; }
  void PrevImage() override { calls << "Prev"; }
  void VolumeUp() override {
    calls << "VolumeUp";
    if (musicLoaded) volume = std::min(100, volume + 1);
  }
  void VolumeDown() override {
    calls << "VolumeDown";
    if (musicLoaded) volume = std::max(0, volume - 1);
  }
  PlayState State() const override { return state; }
  bool CanStart() const override { return hasFolders; }
  int Volume() const override { return volume; }
  bool MusicLoaded() const override { return musicLoaded; }
  QString PicturePath() const override { return picture; }
  RemoteSong Song() const override { return song; }
  void Raise() override { calls << "Raise"; }
  void Quit() override { calls << "Quit"; }

  PlayState state = PlayState::Idle;
  bool hasFolders = true;
  bool musicLoaded = true;
  int volume = 50;
  QString picture;
  RemoteSong song;
  QStringList calls;
};
