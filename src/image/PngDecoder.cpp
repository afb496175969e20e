/*
 * Decodes a PNG held in memory into a blue-green-red FrameBitmap through libpng, composing any
 * alpha over the matte colour. DecodePng checks the signature and builds the read struct: OnRead
 * feeds bytes from PngReadState, and OnError stores libpng's message there and longjmps back into
 * the setjmp in RunDecode. RunDecode sets transforms so that every row comes out as 8-bit BGR or
 * BGRA. It reads 3-channel rows straight into the bitmap and sends 4-channel rows through
 * ComposeRow. Whatever must survive a longjmp sits in a PngJob in the caller's frame, and
 * DecodePng destroys libpng's structs before it throws or returns.
 */
#include <png.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"

namespace {

// Shared by OnRead, as the io pointer, and OnError, as the error pointer; message stays empty
// unless libpng reports an error.
struct PngReadState {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  char message[256];
};

void OnRead(png_structp png, png_bytep out, png_size_t length) {
  auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
  // pos only ever grows by a length that passed this check, so size - pos cannot wrap and pos +
  // length cannot overflow; png_error does not return but ends in OnError.
  if (length > s->size - s->pos) png_error(png, "Premature end of PNG file");
  std::memcpy(out, s->data + s->pos, length);
  s->pos += length;
}

// Copies at most 255 characters of the message and must never return to libpng, so it jumps to the
// setjmp in RunDecode.
[[noreturn]] void OnError(png_structp png, png_const_charp text) {
  auto* s = static_cast<PngReadState*>(png_get_error_ptr(png));
  std::snprintf(s->message, sizeof s->message, "%s", text ? text : "PNG error");
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors end the decode.
void OnWarning(png_structp, png_const_charp) {}

// Input is BGRA because png_set_bgr swaps colour order but leaves alpha last; output is 3 bytes
// per pixel.
void ComposeRow(const std::uint8_t* bgra, std::uint8_t* bgr, int width, ColorRef matte) {
  const int mb = BlueOf(matte), mg = GreenOf(matte), mr = RedOf(matte);
  for (int x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    const int a = bgra[3];
    bgr[0] = ComposeOver(bgra[0], a, mb);
    bgr[1] = ComposeOver(bgra[1], a, mg);
    bgr[2] = ComposeOver(bgra[2], a, mr);
  }
}

// What the decoding keeps across a longjmp: owned by the caller's frame.
struct PngJob {
  FrameBitmap bitmap;
  std::vector<std::uint8_t> alphaPixels;  // one row, or every row of an interlaced file
  std::vector<png_bytep> rows;
  // CheckDecodeSize is caught inside RunDecode and kept here, so no C++ exception unwinds through
  // libpng's frames; DecodePng rethrows it after cleanup.
  std::optional<DecodeFailure> sizeRefusal;
};

bool RunDecode(png_structp png, png_infop info, PngJob& job, const DecodeOptions& options) {
  // Nonzero only when OnError longjmps back; the caller then takes the text from state.message,
  // and the results already stored in job, which lives in the caller's frame, stay valid.
  if (setjmp(png_jmpbuf(png))) return false;
  // Metadata chunks are skipped unread: a hostile length there would
  // otherwise be allocated before the read fails. The limit guards the rest.
  static const png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0eXIf\0sPLT\0tIME\0pCAL\0sCAL\0hIST\0";
  // Each name takes 4 letters plus its NUL, 5 bytes; 10 names make 50 bytes, plus the literal's
  // own terminator 51, and 51 / 5 gives 10.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, static_cast<int>(sizeof kSkipped / 5));
  // With no list this sets the default for every other unknown chunk to never keep.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  // Caps any single chunk allocation at 16 MiB.
  png_set_chunk_malloc_max(png, 16u << 20);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  try {
    CheckDecodeSize(width, height, options);
  } catch (const DecodeFailure& refusal) {
    job.sizeRefusal = refusal;
    return false;
  }
  // After these transforms every pixel is 8-bit, with 3 or 4 channels in BGR order; for example
  // 8-bit grey with a tRNS entry becomes BGRA.
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  // 7 for an Adam7 interlaced file, 1 otherwise; the value picks the row loop below.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int channels = png_get_channels(png, info);
  // Checked after png_read_update_info so it sees the transformed format; png_error jumps straight
  // to the setjmp above.
  if (png_get_bit_depth(png, info) != 8 || (channels != 3 && channels != 4)) png_error(png, "Unsupported PNG format");

  job.bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
  const int w = job.bitmap.Width, h = job.bitmap.Height;
  // BGR rows already match the bitmap's 3-byte layout, so libpng writes into the bitmap directly.
  if (channels == 3) {
    job.rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) job.rows[static_cast<std::size_t>(y)] = job.bitmap.Row(y);
    png_read_image(png, job.rows.data());
  } else if (passes == 1) {
    job.alphaPixels.resize(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
      png_read_row(png, job.alphaPixels.data(), nullptr);
      ComposeRow(job.alphaPixels.data(), job.bitmap.Row(y), w, options.Matte);
    }
  } else {
    // Later passes fill in earlier rows, so every row is kept until the end.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    job.alphaPixels.resize(rowBytes * static_cast<std::size_t>(h));
    job.rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) job.rows[static_cast<std::size_t>(y)] = job.alphaPixels.data() + rowBytes * static_cast<std::size_t>(y);
    png_read_image(png, job.rows.data());
    for (int y = 0; y < h; ++y)
      ComposeRow(job.rows[static_cast<std::size_t>(y)], job.bitmap.Row(y), w, options.Matte);
  }
  return true;
}

}  // namespace

FrameBitmap DecodePng(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) throw DecodeFailure(QStringLiteral("Not a PNG file"));
  PngReadState state{data, size, 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) throw DecodeFailure(QStringLiteral("Out of memory"));
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw DecodeFailure(QStringLiteral("Out of memory"));
  }
  png_set_read_fn(png, &state, OnRead);

  PngJob job;
  const bool ok = RunDecode(png, info, job, options);
  // Runs on success and on failure alike, before any throw.
  png_destroy_read_struct(&png, &info, nullptr);
  // Checked before ok, because a size refusal also returns false but leaves state.message empty.
  if (job.sizeRefusal) throw *job.sizeRefusal;
  if (!ok) throw DecodeFailure(QString::fromLocal8Bit(state.message));
  return std::move(job.bitmap);
}
