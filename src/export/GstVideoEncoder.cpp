#include "export/GstVideoEncoder.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <chrono>
#include <cstring>

#include "export/ExportTexts.h"
#include "platform/GstMessageError.h"

namespace {

bool InitGstreamer() {
  static const bool ok = gst_init_check(nullptr, nullptr, nullptr);
  return ok;
}

// A queue that never fills: the encoded streams wait here for the muxer,
// which interleaves them, so neither input can stall the other.
constexpr const char* kOpenQueue = "queue max-size-buffers=0 max-size-bytes=0 max-size-time=0";

bool HasElement(const char* name) {
  GstElementFactory* factory = gst_element_factory_find(name);
  if (factory == nullptr) return false;
  gst_object_unref(factory);
  return true;
}

// FFmpeg's AAC encoder where the libav plugins are installed, else VisualOn's.
const char* AacEncoder() { return HasElement("avenc_aac") ? "avenc_aac bitrate=192000" : "voaacenc bitrate=192000"; }

// A pipeline whose video input has not moved for this long has stopped
// without saying so.
constexpr std::chrono::seconds kStallLimit{30};
// How often a wait looks at the bus and lets the program's windows run.
constexpr GstClockTime kWaitSlice = 20 * GST_MSECOND;

// The text of an error message; writeFailed tells whether the file could
// not be written (the resource errors of the file sink).
QString TakeErrorText(GstMessage* message, bool& writeFailed) {
  const GstMessageError error = ReadGstMessageError(message);
  if (error.ResourceError) writeFailed = true;
  if (error.NoSpaceLeft) return kExportDiskFull;
  return error.HasError ? error.Text : QStringLiteral("GStreamer error");
}

// BGR rows as GStreamer lays them out: each row padded to 4 bytes.
int VideoStride(int width) { return (width * 3 + 3) & ~3; }

}  // namespace

std::string GstVideoEncoder::PipelineDescription(const VideoEncoderSettings& s) {
  const bool webm = s.Container == VideoContainer::WebM;
  std::string d = "appsrc name=video format=time block=false ! videoconvert n-threads=2 ! video/x-raw,format=I420 ! ";
  if (webm) {
    // Constrained quality, capped at about four bits a pixel a second.
    d += "vp9enc deadline=1 cpu-used=8 row-mt=true threads=2 end-usage=cq cq-level=24 target-bitrate=" +
         std::to_string(static_cast<long long>(s.Width) * s.Height * 4) +
         " keyframe-max-dist=" + std::to_string(s.Fps * 4);
  } else {
    // Still pictures dominate a slideshow: x264's still-image tuning, a
    // constant quality rather than a bit rate, and a key frame every few
    // seconds so players can seek. No B-frames: with pictures of very
    // different durations the decoding order then equals the showing order,
    // and every sample's duration in the file is its time on screen.
    d += "x264enc tune=stillimage speed-preset=veryfast pass=qual quantizer=20 bframes=0 key-int-max=" +
         std::to_string(s.Fps * 4) + " ! h264parse";
  }
  d += std::string(" ! ") + kOpenQueue + (webm ? " ! webmmux name=mux" : " ! mp4mux name=mux") + " ! filesink name=sink";
  if (s.WithAudio) {
    d += " appsrc name=audio format=time block=false ! audioconvert ! ";
    d += webm ? std::string("opusenc bitrate=160000") : std::string(AacEncoder()) + " ! aacparse";
    d += std::string(" ! ") + kOpenQueue + " ! mux.";
  }
  return d;
}

GstVideoEncoder::~GstVideoEncoder() { Close(); }

void GstVideoEncoder::Close() {
  if (lastPicture_ != nullptr) gst_buffer_unref(lastPicture_);
  lastPicture_ = nullptr;
  if (pipeline_ == nullptr) return;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  if (video_ != nullptr) gst_object_unref(video_);
  if (audio_ != nullptr) gst_object_unref(audio_);
  gst_object_unref(pipeline_);
  pipeline_ = video_ = audio_ = nullptr;
}

bool GstVideoEncoder::Open(const VideoEncoderSettings& settings) {
  Close();
  settings_ = settings;
  frameIndex_ = 0;
  audioFrames_ = 0;
  error_.clear();
  writeFailed_ = false;
  if (!InitGstreamer()) {
    error_ = QStringLiteral("GStreamer cannot start");
    return false;
  }
  GError* parseError = nullptr;
  pipeline_ = gst_parse_launch(PipelineDescription(settings).c_str(), &parseError);
  if (parseError != nullptr) {
    error_ = QString::fromUtf8(parseError->message);
    g_error_free(parseError);
    if (pipeline_ != nullptr) gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    return false;
  }
  video_ = gst_bin_get_by_name(GST_BIN(pipeline_), "video");
  audio_ = settings.WithAudio ? gst_bin_get_by_name(GST_BIN(pipeline_), "audio") : nullptr;
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
  g_object_set(sink, "location", settings.Path.toLocal8Bit().constData(), nullptr);
  gst_object_unref(sink);

  GstCaps* videoCaps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGR", "width", G_TYPE_INT,
                                           settings.Width, "height", G_TYPE_INT, settings.Height, "framerate",
                                           GST_TYPE_FRACTION, settings.Fps, 1, nullptr);
  // A few pictures ahead of the encoder at most: the export waits (see
  // WaitForRoom) rather than holding the whole show in memory.
  g_object_set(video_, "caps", videoCaps, "max-bytes",
               static_cast<guint64>(VideoStride(settings.Width)) * settings.Height * 4, nullptr);
  gst_caps_unref(videoCaps);
  if (audio_ != nullptr) {
    GstCaps* audioCaps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "rate", G_TYPE_INT,
                                             kExportAudioRate, "channels", G_TYPE_INT, kExportAudioChannels,
                                             "layout", G_TYPE_STRING, "interleaved", nullptr);
    g_object_set(audio_, "caps", audioCaps, nullptr);
    gst_caps_unref(audioCaps);
  }
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    CheckBus();
    if (error_.isEmpty()) error_ = QStringLiteral("the encoding pipeline does not start");
    Close();
    return false;
  }
  return CheckBus();
}

bool GstVideoEncoder::CheckBus() {
  if (pipeline_ == nullptr) return false;
  GstBus* bus = gst_element_get_bus(pipeline_);
  GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
  gst_object_unref(bus);
  if (message == nullptr) return error_.isEmpty();
  error_ = TakeErrorText(message, writeFailed_);
  gst_message_unref(message);
  return false;
}

// The video input does not block: when something behind it fails (the disk
// is full, a medium is gone, an element stops) its queue never drains, and a
// blocking push would wait for ever. Waiting here instead watches the bus
// for that error, lets the program's windows run, and gives up on a
// pipeline that has stopped moving without a word.
bool GstVideoEncoder::WaitForRoom() {
  GstAppSrc* source = GST_APP_SRC(video_);
  const guint64 limit = gst_app_src_get_max_bytes(source);
  guint64 level = gst_app_src_get_current_level_bytes(source);
  if (level < limit) return CheckBus();
  GstBus* bus = gst_element_get_bus(pipeline_);
  auto lastMove = std::chrono::steady_clock::now();
  bool ok = true;
  while (level >= limit) {
    GstMessage* message = gst_bus_timed_pop_filtered(bus, kWaitSlice, GST_MESSAGE_ERROR);
    if (message != nullptr) {
      error_ = TakeErrorText(message, writeFailed_);
      gst_message_unref(message);
      ok = false;
      break;
    }
    if (settings_.WhileWaiting && !settings_.WhileWaiting()) {
      error_ = QStringLiteral("cancelled");
      ok = false;
      break;
    }
    const guint64 now = gst_app_src_get_current_level_bytes(source);
    if (now < level) lastMove = std::chrono::steady_clock::now();
    else if (std::chrono::steady_clock::now() - lastMove > kStallLimit) {
      error_ = QStringLiteral("the video encoder stopped responding");
      ok = false;
      break;
    }
    level = now;
  }
  gst_object_unref(bus);
  return ok;
}

bool GstVideoEncoder::PushFrames(const FrameBitmap& frame, int count) {
  if (pipeline_ == nullptr || !error_.isEmpty() || !CheckBus()) return false;
  if (count <= 0) return true;
  if (frame.Width != settings_.Width || frame.Height != settings_.Height) {
    error_ = QStringLiteral("a frame of the wrong size");
    return false;
  }
  if (!WaitForRoom()) return false;
  const int stride = VideoStride(frame.Width);
  GstBuffer* picture = gst_buffer_new_allocate(nullptr, static_cast<gsize>(stride) * frame.Height, nullptr);
  GstMapInfo map;
  gst_buffer_map(picture, &map, GST_MAP_WRITE);
  if (static_cast<int>(frame.RowBytes()) == stride) {
    std::memcpy(map.data, frame.Row(0), static_cast<std::size_t>(stride) * frame.Height);
  } else {
    for (int y = 0; y < frame.Height; ++y) {
      std::uint8_t* row = map.data + static_cast<std::size_t>(y) * stride;
      std::memcpy(row, frame.Row(y), frame.RowBytes());
      std::memset(row + frame.RowBytes(), 0, stride - frame.RowBytes());
    }
  }
  gst_buffer_unmap(picture, &map);
  // A held picture is one buffer that lasts as long as it stays on screen:
  // converted and compressed once, not once per frame. The streams keep the
  // nominal frame rate; every time stamp lies on its grid.
  const GstClockTime start = gst_util_uint64_scale(frameIndex_, GST_SECOND, settings_.Fps);
  frameIndex_ += count;
  const GstClockTime end = gst_util_uint64_scale(frameIndex_, GST_SECOND, settings_.Fps);
  GST_BUFFER_PTS(picture) = start;
  GST_BUFFER_DTS(picture) = start;
  GST_BUFFER_DURATION(picture) = end - start;
  if (lastPicture_ != nullptr) gst_buffer_unref(lastPicture_);
  lastPicture_ = count > 1 ? gst_buffer_ref(picture) : nullptr;
  if (gst_app_src_push_buffer(GST_APP_SRC(video_), picture) != GST_FLOW_OK) {
    CheckBus();
    if (error_.isEmpty()) error_ = QStringLiteral("the video encoder stopped");
    return false;
  }
  return CheckBus();
}

bool GstVideoEncoder::PushAudio(const std::int16_t* samples, int frames) {
  if (audio_ == nullptr || frames <= 0) return error_.isEmpty();
  if (!error_.isEmpty() || !CheckBus()) return false;
  const gsize bytes = static_cast<gsize>(frames) * kExportAudioChannels * sizeof(std::int16_t);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
  gst_buffer_fill(buffer, 0, samples, bytes);
  const GstClockTime start = gst_util_uint64_scale(audioFrames_, GST_SECOND, kExportAudioRate);
  audioFrames_ += frames;
  GST_BUFFER_PTS(buffer) = start;
  GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(audioFrames_, GST_SECOND, kExportAudioRate) - start;
  if (gst_app_src_push_buffer(GST_APP_SRC(audio_), buffer) != GST_FLOW_OK) {
    CheckBus();
    if (error_.isEmpty()) error_ = QStringLiteral("the audio encoder stopped");
    return false;
  }
  return true;
}

// A stream's last sample lasts one frame in the file, whatever its buffer
// said: a picture held to the end is shown once more on the last frame, so
// that the video lasts as long as the film.
bool GstVideoEncoder::PushLastFrameAgain() {
  if (lastPicture_ == nullptr) return true;
  GstBuffer* tail = gst_buffer_copy(lastPicture_);  // shares the pixels
  gst_buffer_unref(lastPicture_);
  lastPicture_ = nullptr;
  const GstClockTime start = gst_util_uint64_scale(frameIndex_ - 1, GST_SECOND, settings_.Fps);
  GST_BUFFER_PTS(tail) = start;
  GST_BUFFER_DTS(tail) = start;
  GST_BUFFER_DURATION(tail) = gst_util_uint64_scale(frameIndex_, GST_SECOND, settings_.Fps) - start;
  if (!WaitForRoom()) {
    gst_buffer_unref(tail);
    return false;
  }
  if (gst_app_src_push_buffer(GST_APP_SRC(video_), tail) != GST_FLOW_OK) {
    CheckBus();
    if (error_.isEmpty()) error_ = QStringLiteral("the video encoder stopped");
    return false;
  }
  return true;
}

bool GstVideoEncoder::Finish() {
  if (pipeline_ == nullptr || !CheckBus()) return false;
  if (!PushLastFrameAgain()) {
    Close();
    return false;
  }
  gst_app_src_end_of_stream(GST_APP_SRC(video_));
  if (audio_ != nullptr) gst_app_src_end_of_stream(GST_APP_SRC(audio_));
  GstBus* bus = gst_element_get_bus(pipeline_);
  bool done = false;
  // The encoders drain their look-ahead; a muxer that never finishes is a
  // failure, not a hang.
  for (int waited = 0; waited < 10 * 60 * 10 && !done; ++waited) {
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 100 * GST_MSECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (message != nullptr) {
      if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) error_ = TakeErrorText(message, writeFailed_);
      done = true;
      gst_message_unref(message);
    } else if (settings_.WhileWaiting && !settings_.WhileWaiting()) {
      error_ = QStringLiteral("cancelled");
      done = true;
    }
  }
  gst_object_unref(bus);
  if (!done) error_ = QStringLiteral("the encoder did not finish");
  Close();
  return error_.isEmpty();
}

void GstVideoEncoder::Abort() { Close(); }
