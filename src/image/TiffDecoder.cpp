// TIFF through libtiff: the first page. 16-bit RGB and grey pages are read
// line by line and scaled to 8 bits; every other layout (8-bit, palette,
// CMYK, YCbCr, tiles, separate planes) goes through libtiff's RGBA reader.
// Rows come out as stored: the Orientation tag is applied afterwards, like
// a JPEG's Exif orientation.
#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"
#include "image/RgbRows.h"

namespace {

// Read position over the caller's buffer for libtiff's client procs, plus the first error text
// libtiff reports.
struct MemoryFile {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;
  std::string error;
};

tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  // A read at or past the end gives 0 bytes, and libtiff sees a short read.
  if (n <= 0 || f->pos >= f->size) return 0;
  const std::size_t count = std::min(static_cast<std::size_t>(n), f->size - f->pos);
  std::memcpy(buffer, f->data + f->pos, count);
  f->pos += count;
  return static_cast<tmsize_t>(count);
}
// The file is opened read-only, so writes report nothing written.
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  std::uint64_t base = 0;
  if (whence == SEEK_CUR) base = f->pos;
  else if (whence == SEEK_END) base = f->size;
  // SEEK_SET keeps base 0; with size 100, a seek to 150 leaves pos at 100 and returns 150, and the
  // next read gives 0 bytes.
  const std::uint64_t target = base + offset;
  // Past the end reads nothing; a seek never fails on its own.
  f->pos = static_cast<std::size_t>(std::min<std::uint64_t>(target, f->size));
  return static_cast<toff_t>(target);
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }

// Keeps only the first message, since later errors may only follow from it; returning 1 marks the
// message as handled.
int OnError(TIFF*, void* user, const char* module, const char* format, va_list args) {
  auto* f = static_cast<MemoryFile*>(user);
  if (f->error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    f->error = module && *module ? std::string(module) + ": " + text : std::string(text);
  }
  return 1;
}
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffClose {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

// libtiff's own message wins over the fallback text when one was recorded.
[[noreturn]] void Fail(const MemoryFile& file, const char* fallback) {
  throw DecodeFailure(QString::fromUtf8(file.error.empty() ? fallback : file.error.c_str()));
}

void ReadDeepRows(TIFF* tiff, MemoryFile& file, FrameBitmap& bitmap, int channels, const DecodeOptions& options) {
  // TIFFScanlineSize is in bytes; halving gives 16-bit words, and the extra word covers an odd
  // byte count.
  std::vector<std::uint16_t> line(static_cast<std::size_t>(TIFFScanlineSize(tiff)) / 2 + 1);
  // MaxValue 65535 sends StoreRgbRow down its 16-bit path; channels is 1 to 4, as deepLines
  // allows.
  const RgbRowFormat format{channels, 65535};
  for (int y = 0; y < bitmap.Height; ++y) {
    // Reads sample plane 0 by row number, which serves only contiguous strips; deepLines requires
    // both.
    if (TIFFReadScanline(tiff, line.data(), static_cast<std::uint32_t>(y), 0) < 0) Fail(file, "TIFF: damaged image data");
    StoreRgbRow(line.data(), bitmap.Row(y), bitmap.Width, format, options.Matte);
  }
}

void ReadRgbaRows(TIFF* tiff, MemoryFile& file, FrameBitmap& bitmap, const DecodeOptions& options) {
  char message[1024] = {};
  TIFFRGBAImage image;
  // The message from these checks is used only when libtiff recorded no error of its own.
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 0, message))
    throw DecodeFailure(QString::fromUtf8(file.error.empty() ? message : file.error.c_str()));
  // Asking for the stored orientation keeps libtiff from flipping the rows.
  image.req_orientation = image.orientation;
  // One 32-bit packed RGBA word per pixel; both sizes have already passed CheckDecodeSize.
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height));
  const int ok = TIFFRGBAImageGet(&image, raster.data(), static_cast<std::uint32_t>(bitmap.Width),
                                  static_cast<std::uint32_t>(bitmap.Height));
  // Ended before ok is tested, so the reader's state is freed on failure too.
  TIFFRGBAImageEnd(&image);
  if (!ok) Fail(file, "TIFF: damaged image data");
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bitmap.Width) * 4);
  const RgbRowFormat format{4, 255};
  for (int y = 0; y < bitmap.Height; ++y) {
    const std::uint32_t* p = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width);
    for (int x = 0; x < bitmap.Width; ++x) {
      const std::uint32_t v = p[x];
      const std::uint32_t a = TIFFGetA(v);
      // The reader hands out premultiplied colour for associated alpha;
      // composing it like PNG's needs the plain colour back.
      auto plain = [a](std::uint32_t c) -> std::uint8_t {
        // Un-premultiplies with rounding: a = 128 and c = 64 give (16320 + 64) / 128 = 128; a = 0
        // leaves the colour untouched.
        if (a == 255 || a == 0) return static_cast<std::uint8_t>(c);
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      std::uint8_t* q = rgba.data() + static_cast<std::size_t>(x) * 4;
      q[0] = plain(TIFFGetR(v));
      q[1] = plain(TIFFGetG(v));
      q[2] = plain(TIFFGetB(v));
      q[3] = static_cast<std::uint8_t>(a);
    }
    // The rebuilt row is plain 8-bit RGBA, composed over the matte like a PNG's.
    StoreRgbRow(rgba.data(), bitmap.Row(y), bitmap.Width, format, options.Matte);
  }
}

}  // namespace

FrameBitmap DecodeTiff(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
  MemoryFile file{data, size, 0, {}};
  // Routes libtiff's errors and warnings to file and caps any single allocation at 1 GiB.
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> openOptions(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  TIFFOpenOptionsSetErrorHandlerExtR(openOptions.get(), OnError, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(openOptions.get(), OnWarning, &file);
  TIFFOpenOptionsSetMaxSingleMemAlloc(openOptions.get(), tmsize_t(1) << 30);
  // Mode "rm" opens read-only, and the m stops libtiff from memory-mapping the file.
  std::unique_ptr<TIFF, TiffClose> tiff(TIFFClientOpenExt("TIFF", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc,
                                                          SizeProc, nullptr, nullptr, openOptions.get()));
  // A failed open leaves tiff null, and the recorded error, if any, replaces the fallback.
  if (!tiff) Fail(file, "Not a TIFF file");
  std::uint32_t width = 0, height = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
    Fail(file, "TIFF: no image size");
  // The size is refused before the bitmap and any row buffer are allocated.
  CheckDecodeSize(width, height, options);
  std::uint16_t bits = 0, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, extra = 0;
  std::uint16_t* extraKinds = nullptr;
  // The Defaulted calls fill in standard values for absent tags; photometric uses plain
  // TIFFGetField and stays 0 when absent, which is neither RGB nor MINISBLACK.
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extra, &extraKinds);
  TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
  FrameBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  // Colour samples only; for RGB plus one alpha, samples 4 minus extra 1 gives 3.
  const int colour = static_cast<int>(samples) - static_cast<int>(extra);
  // Associated alpha fails this test and goes to the RGBA reader, which un-premultiplies it.
  const bool plainAlpha = extra == 0 || (extra == 1 && extraKinds && extraKinds[0] == EXTRASAMPLE_UNASSALPHA);
  // A 16-bit contiguous strip page with grey plus unassociated alpha gives samples 2 and colour 1,
  // so it is read line by line with 2 channels; the same page as tiles takes the RGBA reader.
  const bool deepLines = bits == 16 && planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tiff.get()) && plainAlpha &&
                         ((photometric == PHOTOMETRIC_RGB && colour == 3) ||
                          (photometric == PHOTOMETRIC_MINISBLACK && colour == 1)) &&
                         samples <= 4;
  if (deepLines) ReadDeepRows(tiff.get(), file, bitmap, samples, options);
  else ReadRgbaRows(tiff.get(), file, bitmap, options);
  return bitmap;
}
