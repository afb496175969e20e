/*
 * Turns a play list into one endless stereo stream: Read pulls sound frames from the current
 * track, and when that track runs dry, OpenNext moves on to the next playable file, recording each
 * start and each skip. position_ counts every frame handed out, silence included, so that recorded
 * starts line up with the stream. ApplyFadeOut scales the samples near the stream's end.
 */
#include "export/Soundtrack.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "export/VideoEncoder.h"

Soundtrack::Soundtrack(QStringList tracks, int first, bool repeatOne, AudioOpener open)
    : tracks_(std::move(tracks)), repeatOne_(repeatOne), open_(std::move(open)) {
  // An out-of-range first index falls back to track 0; with 3 tracks, first = 5 starts at 0.
  next_ = first >= 0 && first < tracks_.size() ? first : 0;
  exhausted_ = tracks_.isEmpty();
}

bool Soundtrack::OpenNext() {
  // Each track is tried at most once per round; a round without any sound
  // ends the music.
  for (int tried = 0; tried < tracks_.size(); ++tried) {
    const int index = next_;
    const QString file = tracks_.at(index);
    // In repeat-one mode next_ never moves, so the same track is reopened each time and one
    // failure ends the search.
    if (!repeatOne_) next_ = (next_ + 1) % static_cast<int>(tracks_.size());
    QString why;
    if (!QFileInfo(file).isFile()) {
      why = QStringLiteral("ファイルが見つかりません");
    } else {
      current_ = open_(file, why);
      if (current_) {
        played_ << file;
        starts_.push_back({position_, index, current_->LengthFrames()});
        return true;
      }
    }
    const QString line = file + QStringLiteral(": ") + why;
    // A file that fails again in a later round is reported only once.
    if (!skipped_.contains(line)) skipped_ << line;
    if (repeatOne_) break;
  }
  return false;
}

void Soundtrack::Read(std::int16_t* out, int frames) {
  int done = 0;
  // A track that ends straight away counts as a try, so that a list of empty
  // files cannot spin for ever.
  int emptyTracks = 0;
  while (done < frames && !exhausted_) {
    if (!current_ && !OpenNext()) {
      exhausted_ = true;
      break;
    }
    const int got = current_->Read(out + static_cast<std::size_t>(done) * kExportAudioChannels, frames - done);
    done += got;
    position_ += got;
    // Zero frames means the track ended, so the next pass of the loop opens another track.
    if (got == 0) {
      current_.reset();
      if (++emptyTracks > tracks_.size()) exhausted_ = true;
    } else {
      emptyTracks = 0;
    }
  }
  // Silence also advances position_, so later track starts stay on film time.
  position_ += frames - done;
  if (done < frames)
    std::memset(out + static_cast<std::size_t>(done) * kExportAudioChannels, 0,
                static_cast<std::size_t>(frames - done) * kExportAudioChannels * sizeof(std::int16_t));
}

void ApplyFadeOut(std::int16_t* block, int frames, std::int64_t position, std::int64_t totalFrames,
                  std::int64_t fadeFrames) {
  if (fadeFrames <= 0) return;
  const std::int64_t fadeStart = totalFrames - fadeFrames;
  for (int i = 0; i < frames; ++i) {
    const std::int64_t at = position + i;
    if (at < fadeStart) continue;
    // With totalFrames 480000 and fadeFrames 72000, fading begins at 408000, and frame 444000 gets
    // gain (480000 - 444000) / 72000 = 0.5.
    const double gain = at >= totalFrames ? 0.0 : static_cast<double>(totalFrames - at) / static_cast<double>(fadeFrames);
    for (int c = 0; c < kExportAudioChannels; ++c) {
      std::int16_t& s = block[static_cast<std::size_t>(i) * kExportAudioChannels + c];
      s = static_cast<std::int16_t>(s * gain);
    }
  }
}
