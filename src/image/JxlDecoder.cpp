// JPEG XL through libjxl, on the machine's cores. libjxl turns the picture
// upright by its own orientation field; deeper samples are read as 16-bit
// and scaled to 8 bits.
#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>

#include <memory>
#include <vector>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"
#include "image/RgbRows.h"

namespace {

struct DecoderFree {
  void operator()(JxlDecoder* d) const { JxlDecoderDestroy(d); }
};
struct RunnerFree {
  void operator()(void* r) const { JxlResizableParallelRunnerDestroy(r); }
};

[[noreturn]] void Fail(const char* what) { throw DecodeFailure(QString::fromUtf8(what)); }

}  // namespace

FrameBitmap DecodeJxl(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
  std::unique_ptr<JxlDecoder, DecoderFree> decoder(JxlDecoderCreate(nullptr));
  std::unique_ptr<void, RunnerFree> runner(JxlResizableParallelRunnerCreate(nullptr));
  if (!decoder || !runner) throw std::bad_alloc();
  if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
    Fail("JPEG XL: decoder setup failed");
  if (JxlDecoderSetInput(decoder.get(), data, size) != JXL_DEC_SUCCESS) Fail("JPEG XL: no input");
  // With all input given and closed, JXL_DEC_NEED_MORE_INPUT can only mean the data ends early.
  JxlDecoderCloseInput(decoder.get());

  JxlBasicInfo info{};
  // Placeholder only: JXL_DEC_BASIC_INFO arrives before the output buffer is requested and sets
  // channels and type for this file.
  JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  RgbRowFormat rows;
  std::vector<std::uint8_t> pixels;
  FrameBitmap bitmap;
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    switch (status) {
      case JXL_DEC_ERROR: Fail("JPEG XL: damaged file");
      case JXL_DEC_NEED_MORE_INPUT: Fail("JPEG XL: truncated file");
      case JXL_DEC_BASIC_INFO: {
        if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) Fail("JPEG XL: damaged header");
        // Size is refused here, before NEED_IMAGE_OUT_BUFFER allocates pixels.
        CheckDecodeSize(info.xsize, info.ysize, options);
        // Thread count comes from the picture's size, set before any pixel decoding starts.
        JxlResizableParallelRunnerSetThreads(runner.get(),
                                             JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
        format.num_channels = info.alpha_bits > 0 ? 4 : 3;
        // A 10-bit file gives bits_per_sample 10, so it is read as UINT16 with MaxValue 65535 and
        // StoreRgbRow scales it down; an 8-bit file stays in bytes.
        format.data_type = info.bits_per_sample > 8 ? JXL_TYPE_UINT16 : JXL_TYPE_UINT8;
        rows.Channels = static_cast<int>(format.num_channels);
        rows.MaxValue = format.data_type == JXL_TYPE_UINT16 ? 65535 : 255;
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        std::size_t bytes = 0;
        if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &bytes) != JXL_DEC_SUCCESS) Fail("JPEG XL: damaged header");
        // bytes comes from libjxl for the chosen format, so the buffer always matches what the
        // decoder will write.
        bitmap.SetSize(static_cast<int>(info.xsize), static_cast<int>(info.ysize));
        pixels.resize(bytes);
        if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, pixels.data(), pixels.size()) != JXL_DEC_SUCCESS)
          Fail("JPEG XL: damaged header");
        break;
      }
      case JXL_DEC_FULL_IMAGE: {
        // The first frame is the picture; animations show it like a GIF.
        if (bitmap.Empty() || pixels.empty()) Fail("JPEG XL: no image");
        // Alignment 0 leaves rows tightly packed, so stride is one row's bytes; for example 100
        // pixels of 16-bit RGBA give 800.
        const std::size_t stride = pixels.size() / static_cast<std::size_t>(bitmap.Height);
        for (int y = 0; y < bitmap.Height; ++y)
          StoreRgbRow(pixels.data() + stride * static_cast<std::size_t>(y), bitmap.Row(y), bitmap.Width, rows,
                      options.Matte);
        // Returning here stops after the first frame without decoding the rest.
        return bitmap;
      }
      // The stream ended without giving a full frame.
      case JXL_DEC_SUCCESS: Fail("JPEG XL: no image");
      // Any other event falls through and the loop asks for the next one.
      default: break;
    }
  }
}
