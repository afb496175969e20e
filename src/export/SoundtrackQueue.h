#pragma once
// The soundtrack between its decoder and the encoder: decoded ahead of the
// film, so that the labels know which song is heard at any frame before it
// is drawn, and taken from the front as the encoder is fed (behind the
// pictures, because the fade-out at the end is only known at the end).
// Positions are sound frames from the film's start.
#include <cstdint>
#include <vector>

#include "export/Soundtrack.h"

class SoundtrackQueue {
 public:
  explicit SoundtrackQueue(Soundtrack& track) : track_(track) {}

  // The track heard at sound frame `at`; null when none has started.
  const SoundtrackTrack* TrackAt(std::int64_t at);
  // The first track start after `from` and not after `until`; -1 if none.
  std::int64_t NextStart(std::int64_t from, std::int64_t until);
  // Moves the next `frames` sound frames into out.
  void Take(std::int16_t* out, int frames);

  std::int64_t Taken() const { return taken_; }
  // Decoded and not taken yet.
  std::int64_t Waiting() const { return track_.Position() - taken_; }

 private:
  // Decodes until sound frame `end` (not included) is known.
  void DecodeUntil(std::int64_t end);

  Soundtrack& track_;
  std::vector<std::int16_t> samples_;  // decoded, from offset_ on not taken yet
  std::size_t offset_ = 0;
  std::int64_t taken_ = 0;
};
