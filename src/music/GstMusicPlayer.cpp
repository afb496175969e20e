#include "music/GstMusicPlayer.h"

#include <gst/gst.h>

#include <algorithm>

#include "music/PipelineWorker.h"
#include "platform/FileNameBytes.h"
#include "platform/GstMessageError.h"

namespace {

bool InitGstreamer() {
  static const bool ok = gst_init_check(nullptr, nullptr, nullptr);
  return ok;
}

// The automatic audio output warns exactly when it found no sound device it
// could open and put a sink in its place that plays nothing.
bool IsNoDeviceWarning(GstMessage* message) {
  if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_WARNING || GST_MESSAGE_SRC(message) == nullptr) return false;
  return g_strcmp0(G_OBJECT_TYPE_NAME(GST_MESSAGE_SRC(message)), "GstAutoAudioSink") == 0;
}

}  // namespace

QString FormatPlayTime(long long nanoseconds) {
  if (nanoseconds < 0) nanoseconds = 0;
  const long long seconds = nanoseconds / GST_SECOND;
  return QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60);
}

GstMusicPlayer::GstMusicPlayer(ErrorHandler onError, AudioOutput output)
    : onError_(std::move(onError)), output_(output) {
  if (!InitGstreamer()) return;
  StartPipeline();
}

// A fresh playbin with its own worker; the volume is set before anything
// plays.
void GstMusicPlayer::StartPipeline() {
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (playbin == nullptr) return;
  gst_object_ref_sink(playbin);
  // Audio only: no video window for files that happen to carry pictures.
  g_object_set(playbin, "flags", 0x2 /* audio */, nullptr);
  if (output_ == AudioOutput::Null) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink != nullptr) {
      g_object_set(sink, "sync", TRUE, nullptr);
      g_object_set(playbin, "audio-sink", sink, nullptr);
    }
  } else if (output_ == AudioOutput::NoDevice) {
    // Caps no sound sink takes: every device is passed over.
    GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr);
    GstCaps* none = gst_caps_new_empty_simple("audio/x-no-such-device");
    if (sink != nullptr) {
      g_object_set(sink, "filter-caps", none, nullptr);
      g_object_set(playbin, "audio-sink", sink, nullptr);
    }
    gst_caps_unref(none);
  }
  playbin_ = playbin;
  worker_ = PipelineWorker::Start(playbin);
  ApplyVolume();
}

GstMusicPlayer::~GstMusicPlayer() {
  // Closing never waits long on a file that does not answer.
  PipelineWorker::Retire(std::move(worker_), std::chrono::seconds(2));
}

void GstMusicPlayer::ToState(int gstState) {
  if (!worker_) return;
  worker_->Post([gstState](GstElement* pipeline) {
    gst_element_set_state(pipeline, static_cast<GstState>(gstState));
  });
}

bool GstMusicPlayer::PipelineIdle() const { return worker_ && worker_->Idle(); }

// The pipeline has been held longer than the bound by a change, which for a
// playbin means the file's open or read does not answer. The file counts as
// unplayable; the pipeline is left to its worker and a new one takes over.
void GstMusicPlayer::GiveUpUnansweredPipeline() {
  if (!worker_ || worker_->Idle() || worker_->BusyFor() < answerBound_) return;
  PipelineWorker::Retire(std::move(worker_), std::chrono::milliseconds(0));
  playbin_ = nullptr;
  StartPipeline();
  durationText_.clear();
  positionText_.clear();
  if (url_.isEmpty() || state_ == PlayerState::Undefined) return;
  state_ = PlayerState::Stopped;
  ReportFailure(QStringLiteral("no answer from the file within %1 s")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(answerBound_).count()));
}

void GstMusicPlayer::Load(const QString& path) {
  url_ = path;
  durationText_.clear();
  positionText_.clear();
  if (worker_) {
    // Messages of the previous file must not act on this one: the bus is
    // emptied once the pipeline has stopped, and it is not read before.
    worker_->Post([](GstElement* pipeline) {
      gst_element_set_state(pipeline, GST_STATE_NULL);
      GstBus* bus = gst_element_get_bus(pipeline);
      gst_bus_set_flushing(bus, TRUE);
      gst_bus_set_flushing(bus, FALSE);
      gst_object_unref(bus);
    });
  }
  if (path.isEmpty()) {
    state_ = PlayerState::Undefined;
    return;
  }
  if (!worker_) {
    state_ = PlayerState::Stopped;
    ReportFailure(QStringLiteral("GStreamer playbin is not available"));
    return;
  }
  gchar* uri = gst_filename_to_uri(EncodeFileName(path).constData(), nullptr);
  if (uri == nullptr) {
    state_ = PlayerState::Stopped;
    ReportFailure(QStringLiteral("invalid file name"));
    return;
  }
  worker_->Post([uri](GstElement* pipeline) {
    g_object_set(pipeline, "uri", uri, nullptr);
    g_free(uri);
  });
  ApplyVolume();
  if (autoStart_) {
    ToState(GST_STATE_PLAYING);
    state_ = PlayerState::Playing;
  } else {
    // Prerolled, so the length is known before it starts.
    ToState(GST_STATE_PAUSED);
    state_ = PlayerState::Ready;
  }
}

void GstMusicPlayer::Play() {
  if (playbin_ == nullptr || url_.isEmpty() || state_ == PlayerState::Undefined) return;
  ToState(GST_STATE_PLAYING);
  state_ = PlayerState::Playing;
}

void GstMusicPlayer::Pause() {
  if (playbin_ == nullptr || url_.isEmpty() || state_ == PlayerState::Undefined) return;
  ToState(GST_STATE_PAUSED);
  state_ = PlayerState::Paused;
}

void GstMusicPlayer::Stop() {
  if (playbin_ == nullptr || url_.isEmpty() || state_ == PlayerState::Undefined) return;
  // READY drops the position, so the next Play starts from the beginning.
  ToState(GST_STATE_READY);
  state_ = PlayerState::Stopped;
}

void GstMusicPlayer::Close() {
  ToState(GST_STATE_NULL);
  url_.clear();
  durationText_.clear();
  positionText_.clear();
  state_ = PlayerState::Undefined;
}

PlayerState GstMusicPlayer::State() {
  PollBus();
  return state_;
}

QString GstMusicPlayer::PositionText() {
  PollBus();
  if (state_ != PlayerState::Playing && state_ != PlayerState::Paused) return {};
  // While a change is under way the pipeline is not asked: the last answer
  // stands, so a file that does not answer cannot hold the caller.
  if (!PipelineIdle()) return positionText_;
  gint64 position = 0;
  if (!gst_element_query_position(playbin_, GST_FORMAT_TIME, &position)) return {};
  positionText_ = FormatPlayTime(position);
  return positionText_;
}

QString GstMusicPlayer::DurationText() {
  PollBus();
  if (state_ == PlayerState::Undefined) return {};
  if (state_ != PlayerState::Stopped) CacheDuration();
  return durationText_;
}

void GstMusicPlayer::CacheDuration() {
  if (!PipelineIdle() || !durationText_.isEmpty()) return;
  gint64 duration = 0;
  if (gst_element_query_duration(playbin_, GST_FORMAT_TIME, &duration) && duration > 0)
    durationText_ = FormatPlayTime(duration);
}

void GstMusicPlayer::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  ApplyVolume();
}

void GstMusicPlayer::ApplyVolume() {
  if (!worker_) return;
  // A cubic scale follows loudness as heard, like a player's volume knob:
  // 50 is about a quarter of the full amplitude (playbin's volume is linear).
  const double fraction = volume_ / 100.0;
  worker_->Post([cube = fraction * fraction * fraction](GstElement* pipeline) {
    g_object_set(pipeline, "volume", cube, nullptr);
  });
}

void GstMusicPlayer::PollBus() {
  GiveUpUnansweredPipeline();
  if (!PipelineIdle()) return;
  GstBus* bus = gst_element_get_bus(playbin_);
  const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_WARNING);
  while (GstMessage* message = gst_bus_pop_filtered(bus, wanted)) {
    HandleMessage(message);
    gst_message_unref(message);
  }
  gst_object_unref(bus);
}

void GstMusicPlayer::HandleMessage(GstMessage* message) {
  if (url_.isEmpty() || state_ == PlayerState::Undefined) return;
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_WARNING) {
    if (IsNoDeviceWarning(message)) NoAudioOutput(ReadGstMessageError(message).Text);
    return;
  }
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
    CacheDuration();  // the length stays known after the end
    ToState(GST_STATE_READY);
    state_ = PlayerState::Stopped;
    return;
  }
  // A file that cannot be played counts as ended, so the next one follows.
  const QString detail = ReadGstMessageError(message).Text;
  ToState(GST_STATE_READY);
  state_ = PlayerState::Stopped;
  ReportFailure(detail);
}

// Nothing can be heard: the file is dropped and the player holds no playing
// state, so the label does not say "Playing" with a running time over
// silence, and the end-of-track watch does not race through the list. The
// next file loaded tries the sound device again.
void GstMusicPlayer::NoAudioOutput(const QString& detail) {
  ToState(GST_STATE_NULL);
  durationText_.clear();
  state_ = PlayerState::Undefined;
  if (noOutputReported_) return;
  noOutputReported_ = true;
  if (onNoOutput_)
    onNoOutput_(detail);
  else if (onError_)
    onError_(url_, detail);
}

void GstMusicPlayer::ReportFailure(const QString& detail) {
  if (!reportedFiles_.insert(url_).second) return;
  // The handler may show a modal box that runs the event loop; the player's
  // state is already settled here, so re-entrant calls see a stopped file.
  if (onError_) onError_(url_, detail);
}
