// HEIC/HEIF and AVIF through libheif, with whichever HEVC and AV1 decoder
// plugins it was built with. libheif applies the container's rotation,
// mirror and crop properties itself, so the picture comes out upright.
#include <libheif/heif.h>

#include <memory>
#include <vector>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"
#include "image/RgbRows.h"

namespace {

// Deleters that let unique_ptr release each libheif object on every exit, including a throw from
// Check.
struct ContextFree {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
  void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageFree {
  void operator()(heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

// Turns any non-OK libheif result into DecodeFailure, with a generic reason when libheif gives no
// message.
void Check(const heif_error& error) {
  if (error.code != heif_error_Ok)
    throw DecodeFailure(QString::fromUtf8(error.message && *error.message ? error.message : "HEIF decoding failed"));
}

std::unique_ptr<heif_image_handle, HandleFree> PrimaryHandle(heif_context* context, const std::uint8_t* data,
                                                              std::size_t size) {
  // The context reads the caller's buffer without copying it, so data must outlive the context.
  Check(heif_context_read_from_memory_without_copy(context, data, size, nullptr));
  heif_image_handle* handle = nullptr;
  Check(heif_context_get_primary_image_handle(context, &handle));
  return std::unique_ptr<heif_image_handle, HandleFree>(handle);
}

}  // namespace

void InitialiseLibheifOnce() {
  // Loads libheif's decoder plugins before the first use, once, even when
  // the first pictures are decoded on several threads at a time.
  static const bool initialised = [] {
    heif_init(nullptr);
    return true;
  }();
  (void)initialised;
}

// Declared first, context is destroyed last, after the handle, image and options that belong to
// it.
FrameBitmap DecodeHeif(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
  InitialiseLibheifOnce();
  std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  // A null context means libheif could not allocate one.
  if (!context) throw std::bad_alloc();
  // libheif's own limit on the image's width and height, so an oversized picture is refused inside
  // the library too.
  heif_context_set_maximum_image_size_limit(context.get(), options.MaxSide);
  const auto handle = PrimaryHandle(context.get(), data, size);
  // The size after the container's transformations, checked before decoding.
  CheckDecodeSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()), options);

  // Deep pictures (more than 8 bits of luma) decode to 16-bit little-endian samples; for example a
  // 10-bit picture with alpha becomes RRGGBBAA_LE, 8 bytes per pixel.
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
  const int bits = heif_image_handle_get_luma_bits_per_pixel(handle.get());
  const bool deep = bits > 8;
  const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                  : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
  std::unique_ptr<heif_decoding_options, OptionsFree> decoding(heif_decoding_options_alloc());
  heif_image* decodedImage = nullptr;
  // Default decoding options; libheif applies the container's rotation, mirror and crop here.
  Check(heif_decode_image(handle.get(), &decodedImage, heif_colorspace_RGB, chroma, decoding.get()));
  std::unique_ptr<heif_image, ImageFree> image(decodedImage);

  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  // Checked again because the decoded plane may differ from the handle's size.
  CheckDecodeSize(width, height, options);
  int stride = 0;
  // stride is bytes per row and may exceed width times pixel size, so rows are addressed by
  // stride.
  const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (!plane || width <= 0 || height <= 0) throw DecodeFailure(QStringLiteral("HEIF image has no pixels"));
  RgbRowFormat format;
  format.Channels = alpha ? 4 : 3;
  if (deep) {
    // MaxValue is the largest sample of the real bit depth, e.g. 1023 for 10 bits; a range outside
    // 9..16 is treated as 16 bits, 65535.
    const int range = heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved);
    format.MaxValue = (1 << (range > 8 && range <= 16 ? range : 16)) - 1;
  }
  FrameBitmap bitmap(width, height);
  // Each row goes through StoreRgbRow, which composes any alpha over the matte.
  for (int y = 0; y < height; ++y)
    StoreRgbRow(plane + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), bitmap.Row(y), width, format,
                options.Matte);
  return bitmap;
}
