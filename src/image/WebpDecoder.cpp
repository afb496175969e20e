// WebP through libwebp. An animated file shows its first frame, composed on
// its canvas like the first frame of a GIF.
#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <vector>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"
#include "image/RgbRows.h"

namespace {

// Turns a libwebp status into the message carried by DecodeFailure.
QString StatusText(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return QStringLiteral("WebP: out of memory");
    case VP8_STATUS_INVALID_PARAM: return QStringLiteral("WebP: invalid parameter");
    case VP8_STATUS_BITSTREAM_ERROR: return QStringLiteral("WebP: bitstream error");
    case VP8_STATUS_UNSUPPORTED_FEATURE: return QStringLiteral("WebP: unsupported feature");
    case VP8_STATUS_NOT_ENOUGH_DATA: return QStringLiteral("WebP: not enough data (truncated file)");
    default: return QStringLiteral("WebP: decoding failed");
  }
}

struct AnimFree {
  void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};

// Decodes the first frame of an animation as a full canvas. A short-lived demuxer reads only the
// canvas size for the size check. The animation decoder then composes the frame onto the canvas as
// RGBA, and StoreRgbRow copies it into the bitmap.
FrameBitmap FirstFrame(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
  WebPData webp{data, size};
  WebPAnimDecoderOptions animOptions;
  if (!WebPAnimDecoderOptionsInit(&animOptions)) throw DecodeFailure(QStringLiteral("WebP: library version mismatch"));
  // Non-premultiplied RGBA, which StoreRgbRow composes like PNG alpha; decoder threads are turned
  // off.
  animOptions.color_mode = MODE_RGBA;
  animOptions.use_threads = 0;
  // The canvas size is checked before the decoder allocates it.
  WebPDemuxer* demux = WebPDemux(&webp);
  if (!demux) throw DecodeFailure(QStringLiteral("WebP: bitstream error"));
  const auto canvasWidth = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH);
  const auto canvasHeight = WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
  // Freed before the size check can throw; webp only points into the caller's data and owns
  // nothing.
  WebPDemuxDelete(demux);
  CheckDecodeSize(canvasWidth, canvasHeight, options);
  std::unique_ptr<WebPAnimDecoder, AnimFree> decoder(WebPAnimDecoderNew(&webp, &animOptions));
  if (!decoder) throw DecodeFailure(QStringLiteral("WebP: bitstream error"));
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) throw DecodeFailure(QStringLiteral("WebP: bitstream error"));
  // rgba belongs to the decoder, so rows are copied out before the decoder is destroyed on return.
  std::uint8_t* rgba = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &timestamp) || !rgba)
    throw DecodeFailure(QStringLiteral("WebP: bitstream error"));
  // The canvas size, not the frame size, gives the width and the 4-byte-per-pixel stride.
  const int width = static_cast<int>(info.canvas_width), height = static_cast<int>(info.canvas_height);
  FrameBitmap bitmap(width, height);
  const RgbRowFormat format{4, 255};
  for (int y = 0; y < height; ++y)
    StoreRgbRow(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4, bitmap.Row(y), width, format,
                options.Matte);
  return bitmap;
}

}  // namespace

FrameBitmap DecodeWebp(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
  WebPBitstreamFeatures features;
  // Reads only the header; a failure is reported with its status text.
  const VP8StatusCode status = WebPGetFeatures(data, size, &features);
  if (status != VP8_STATUS_OK) throw DecodeFailure(StatusText(status));
  if (features.has_animation) return FirstFrame(data, size, options);
  // Still pictures are size-checked from the header before the bitmap is allocated.
  CheckDecodeSize(features.width, features.height, options);
  FrameBitmap bitmap(features.width, features.height);
  const int width = bitmap.Width, height = bitmap.Height;
  if (!features.has_alpha) {
    // Opaque pictures are decoded straight into the bitmap's rows.
    if (!WebPDecodeBGRInto(data, size, bitmap.Pixels.data(), bitmap.Pixels.size(), static_cast<int>(bitmap.RowBytes())))
      throw DecodeFailure(QStringLiteral("WebP: bitstream error"));
    return bitmap;
  }
  // Alpha pictures go through a full RGBA buffer and are then composed over the matte.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (!WebPDecodeRGBAInto(data, size, rgba.data(), rgba.size(), width * 4))
    throw DecodeFailure(QStringLiteral("WebP: bitstream error"));
  const RgbRowFormat format{4, 255};
  for (int y = 0; y < height; ++y)
    StoreRgbRow(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4, bitmap.Row(y), width,
                format, options.Matte);
  return bitmap;
}
