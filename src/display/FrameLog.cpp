#include "display/FrameLog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// About an hour of frames at 60 a second with the steps of its slides.
constexpr std::size_t kLogCapacity = std::size_t{1} << 18;

const char* KindName(FrameKind kind) {
  switch (kind) {
    case FrameKind::Slide: return "slide";
    case FrameKind::Transition: return "transition";
    case FrameKind::Motion: return "motion";
  }
  return "slide";
}

void AppendMs(std::string& text, std::int64_t ns) {
  char number[32];
  std::snprintf(number, sizeof number, "%.3f", static_cast<double>(ns) / 1e6);
  text += number;
}
}  // namespace

FrameLog::FrameLog(std::string file, std::size_t capacity) : file_(std::move(file)), begin_(Steady::now()) {
  events_.reserve(capacity);
}

FrameLog* FrameLog::Active() {
  // The process's log is written once more as the program ends, whichever
  // way the display was left.
  struct ProcessLog {
    std::unique_ptr<FrameLog> Log;
    ~ProcessLog() {
      if (Log) Log->Write();
    }
  };
  static const ProcessLog process{[]() -> std::unique_ptr<FrameLog> {
    const char* file = std::getenv("BRINMORA_FRAME_LOG");
    if (file == nullptr || *file == '\0') return nullptr;
    return std::make_unique<FrameLog>(file, kLogCapacity);
  }()};
  return process.Log.get();
}

std::string FrameLog::Text() const {
  std::string text;
  text.reserve(events_.size() * 32);
  for (const Event& e : events_) {
    if (e.Name == nullptr) {
      text += "frame ";
      AppendMs(text, e.At);
      text += ' ';
      text += KindName(e.Kind);
    } else {
      text += "step ";
      AppendMs(text, e.At);
      text += ' ';
      AppendMs(text, e.Duration);
      text += ' ';
      text += e.Name;
    }
    text += '\n';
  }
  if (dropped_ > 0) text += "dropped " + std::to_string(dropped_) + '\n';
  return text;
}

bool FrameLog::Write() const {
  // Written beside the file and renamed over it, so a reader never sees half a log.
  const std::string text = Text();
  const std::string partial = file_ + ".partial";
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed || std::rename(partial.c_str(), file_.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}
