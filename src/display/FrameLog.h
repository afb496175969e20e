#pragma once
// A record of when frames reach the screen and of what a slide's turn spent
// its time on, for measuring how even the motion is. Off unless the
// environment variable BRINMORA_FRAME_LOG names a file: then the times go
// into a buffer made once at the start (nothing is allocated or written
// while frames are drawn) and the file is written whole when the display
// closes and at exit. When it is off, every mark is one pointer test.
//
// The file is text, one event a line, times in milliseconds since the log
// began:
//   frame <time> <kind>              a frame was presented; kind is slide (a
//                                    slide's first or held picture), transition
//                                    or motion
//   step <start> <duration> <name>   a timed step of a slide's turn
//   dropped <count>                  events past the buffer's end (last line,
//                                    only when some were lost)
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FrameKind : std::uint8_t { Slide, Transition, Motion };

class FrameLog {
 public:
  using Steady = std::chrono::steady_clock;

  FrameLog(std::string file, std::size_t capacity);
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // The log of this process, made at the first call; null when
  // BRINMORA_FRAME_LOG is unset or empty.
  static FrameLog* Active();

  // What the frames presented from now on are.
  void SetKind(FrameKind kind) { kind_ = kind; }
  // A frame reached the screen now.
  void Presented() { Add(Event{Since(Steady::now()), 0, nullptr, kind_}); }
  // A step named name (a string that lives as long as the program) ran from
  // start to now.
  void Step(const char* name, Steady::time_point start) {
    const Steady::time_point end = Steady::now();
    Add(Event{Since(start), (end - start).count(), name, kind_});
  }
  // Writes every event so far over the file; false when it cannot be written.
  bool Write() const;
  // The text Write puts in the file.
  std::string Text() const;

 private:
  struct Event {
    std::int64_t At;        // nanoseconds since the log began
    std::int64_t Duration;  // of a step, in nanoseconds
    const char* Name;       // null for a frame
    FrameKind Kind;
  };
  std::int64_t Since(Steady::time_point t) const { return (t - begin_).count(); }
  void Add(const Event& event) {
    if (events_.size() < events_.capacity()) events_.push_back(event);
    else ++dropped_;
  }

  std::string file_;
  Steady::time_point begin_;
  std::vector<Event> events_;
  std::size_t dropped_ = 0;
  FrameKind kind_ = FrameKind::Slide;
};

// Marks the kind of the frames presented from now on, when a log is kept.
inline void MarkFrameKind(FrameKind kind) {
  if (FrameLog* log = FrameLog::Active()) log->SetKind(kind);
}

// Times the scope it lives in as a step of the frame log, when one is kept.
class FrameLogStep {
 public:
  explicit FrameLogStep(const char* name) : log_(FrameLog::Active()), name_(name) {
    if (log_ != nullptr) start_ = FrameLog::Steady::now();
  }
  ~FrameLogStep() {
    if (log_ != nullptr) log_->Step(name_, start_);
  }
  FrameLogStep(const FrameLogStep&) = delete;
  FrameLogStep& operator=(const FrameLogStep&) = delete;

 private:
  FrameLog* log_;
  const char* name_;
  FrameLog::Steady::time_point start_{};
};
