/*
 * Holds decoded soundtrack ahead of use: TrackAt and NextStart decode just far enough to answer
 * about a frame, and Take copies from the front. samples_ keeps decoded samples, offset_ marks how
 * many are already taken, and taken_ counts frames taken.
 */
#include "export/SoundtrackQueue.h"

#include <algorithm>
#include <cstring>

#include "export/VideoEncoder.h"

namespace {
constexpr std::int64_t kDecodeBlock = 4800;
}  // namespace

void SoundtrackQueue::DecodeUntil(std::int64_t end) {
  while (track_.Position() < end) {
    // What was taken is dropped before the buffer grows.
    if (offset_ > 0 && offset_ * 2 >= samples_.size()) {
      samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(offset_));
      offset_ = 0;
    }
    // Blocks of at most 4800 frames, 0.1 s at 48 kHz.
    const int n = static_cast<int>(std::min(kDecodeBlock, end - track_.Position()));
    const std::size_t at = samples_.size();
    samples_.resize(at + static_cast<std::size_t>(n) * kExportAudioChannels);
    track_.Read(samples_.data() + at, n);
  }
}

const SoundtrackTrack* SoundtrackQueue::TrackAt(std::int64_t at) {
  DecodeUntil(at + 1);
  const std::vector<SoundtrackTrack>& tracks = track_.Tracks();
  // Searching from the back finds the latest start not after at.
  for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
    if (it->Start <= at) return &*it;
  return nullptr;
}

std::int64_t SoundtrackQueue::NextStart(std::int64_t from, std::int64_t until) {
  DecodeUntil(until + 1);
  for (const SoundtrackTrack& t : track_.Tracks())
    if (t.Start > from && t.Start <= until) return t.Start;
  return -1;
}

void SoundtrackQueue::Take(std::int16_t* out, int frames) {
  DecodeUntil(taken_ + frames);
  const std::size_t count = static_cast<std::size_t>(frames) * kExportAudioChannels;
  // offset_ counts samples while taken_ counts frames; DecodeUntil has made sure enough samples
  // exist.
  std::memcpy(out, samples_.data() + offset_, count * sizeof(std::int16_t));
  offset_ += count;
  taken_ += frames;
}
