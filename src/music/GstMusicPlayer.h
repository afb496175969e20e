#pragma once
// MusicPlayer on a GStreamer playbin. The pipeline's bus is polled whenever
// the program asks for the state, position or duration, on the caller's
// thread (the 100 ms timers drive it). Changes of the pipeline run in order
// on its worker thread (PipelineWorker), so a file that never answers its
// open holds that thread, not the caller; after answerBound it counts as
// unplayable and a new pipeline takes over.
#include <chrono>
#include <functional>
#include <memory>
#include <set>

#include "music/MusicPlayer.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
class PipelineWorker;

class GstMusicPlayer final : public MusicPlayer {
 public:
  enum class AudioOutput {
    System,  // the desktop's sound output (autoaudiosink)
    Null,    // a sink that keeps real time but plays nothing (tests, headless runs)
    // The desktop's automatic output made to find no usable sound device,
    // as on a machine without one (tests of that case on any machine).
    NoDevice,
  };
  // Called once per file that the pipeline fails to play, with the file and
  // GStreamer's description of the failure.
  using ErrorHandler = std::function<void(const QString& path, const QString& detail)>;
  // Called once in the player's life when no sound device could be opened,
  // with GStreamer's description; without it ErrorHandler is called.
  using NoOutputHandler = std::function<void(const QString& detail)>;

  explicit GstMusicPlayer(ErrorHandler onError, AudioOutput output = AudioOutput::System);
  ~GstMusicPlayer() override;
  GstMusicPlayer(const GstMusicPlayer&) = delete;
  GstMusicPlayer& operator=(const GstMusicPlayer&) = delete;

  void Load(const QString& path) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Close() override;
  PlayerState State() override;
  QString PositionText() override;
  QString DurationText() override;
  void SetVolume(int volume) override;
  QString Url() const override { return url_; }
  void SetAutoStart(bool on) override { autoStart_ = on; }

  int Volume() const { return volume_; }
  // How long a change of the pipeline may run before its file counts as one
  // that does not answer.
  void SetAnswerBound(std::chrono::milliseconds bound) { answerBound_ = bound; }
  void SetNoOutputHandler(NoOutputHandler handler) { onNoOutput_ = std::move(handler); }

 private:
  void PollBus();
  void HandleMessage(GstMessage* message);
  void ReportFailure(const QString& detail);
  void NoAudioOutput(const QString& detail);
  void ApplyVolume();
  void CacheDuration();
  void ToState(int gstState);
  void StartPipeline();
  bool PipelineIdle() const;
  void GiveUpUnansweredPipeline();

  ErrorHandler onError_;
  NoOutputHandler onNoOutput_;
  AudioOutput output_;
  GstElement* playbin_ = nullptr;  // asked for position and length while its worker is idle
  std::shared_ptr<PipelineWorker> worker_;
  std::chrono::milliseconds answerBound_{5000};
  QString positionText_;
  QString url_;
  PlayerState state_ = PlayerState::Undefined;
  bool autoStart_ = true;
  int volume_ = 50;
  QString durationText_;
  std::set<QString> reportedFiles_;  // a broken file is reported only once
  bool reporting_ = false;
  bool noOutputReported_ = false;
};

// "mm:ss" for a time in nanoseconds; minutes are not limited to two digits.
QString FormatPlayTime(long long nanoseconds);
