/*
 * Tests drive the fake through the MusicPlayer overrides and then read its public fields. The
 * calls list gets one string for each Load, Play, Pause, Stop, Close and SetVolume, but none for
 * SetAutoStart or the getters. Play, Pause and Stop change the state only while a path is loaded.
 * EndTrack ends a track without adding to the calls.
 */
#pragma once
// A music player for rule tests: keeps the state the real one would report
// and records every call.
#include <string>
#include <vector>

#include "music/MusicPlayer.h"

class FakeMusicPlayer final : public MusicPlayer {
 public:
  void Load(const QString& path) override {
    calls.push_back("Load(" + path.toStdString() + ")");
    url_ = path;
    position = "";
    // An empty path unloads, as Close does; otherwise autoStart decides between Playing and Ready.
    if (path.isEmpty()) state_ = PlayerState::Undefined;
    else state_ = autoStart ? PlayerState::Playing : PlayerState::Ready;
  }
  void Play() override {
    calls.push_back("Play");
    if (!url_.isEmpty()) state_ = PlayerState::Playing;
  }
  void Pause() override {
    calls.push_back("Pause");
    if (!url_.isEmpty()) state_ = PlayerState::Paused;
  }
  void Stop() override {
    calls.push_back("Stop");
    if (!url_.isEmpty()) state_ = PlayerState::Stopped;
  }
  void Close() override {
    calls.push_back("Close");
    url_.clear();
    state_ = PlayerState::Undefined;
  }
  PlayerState State() override { return state_; }
  QString PositionText() override { return position; }
  QString DurationText() override { return duration; }
  void SetVolume(int v) override {
    calls.push_back("SetVolume(" + std::to_string(v) + ")");
    volume = v;
  }
  QString Url() const override { return url_; }
  void SetAutoStart(bool on) override { autoStart = on; }

  // The track has played to its end.
  void EndTrack() { state_ = PlayerState::Stopped; }
  // Searches calls from the newest entry and strips "Load(" and the closing bracket, so
  // "Load(a.mp3)" gives "a.mp3". A later Close does not hide it; with no Load the result is empty.
  std::string LastLoaded() const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->rfind("Load(", 0) == 0) return it->substr(5, it->size() - 6);
    return {};
  }

  std::vector<std::string> calls;
  bool autoStart = true;
  // -1 means SetVolume was never called.
  int volume = -1;
  QString position, duration;

 private:
  QString url_;
  PlayerState state_ = PlayerState::Undefined;
};
