/*
 * Encodes small test images in memory through libjpeg, libpng and giflib and returns the encoded
 * bytes. Each maker fills the library's write structures from its fixture and streams rows from
 * the fixture's sample or index buffer. libjpeg writes into a buffer it allocates, which is copied
 * into a QByteArray and freed. libpng and giflib instead call the local append callbacks, with the
 * result array as their user pointer. WriteFile stores any of these results on disk.
 */
#include "support/ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <QFile>

QByteArray MakeJpeg(int width, int height, int colorSpace, const std::vector<std::uint8_t>& samples, int quality,
                    bool subsampledChroma) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  // The component count follows the colour space: 1 for grey, 4 for CMYK and 3 otherwise, and it
  // must match the bytes per pixel in samples.
  cinfo.input_components = colorSpace == JCS_GRAYSCALE ? 1 : colorSpace == JCS_CMYK ? 4 : 3;
  cinfo.in_color_space = static_cast<J_COLOR_SPACE>(colorSpace);
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // For CMYK the stored colour space is set to CMYK, so no conversion is made, and an Adobe marker
  // is written.
  if (colorSpace == JCS_CMYK) {
    jpeg_set_colorspace(&cinfo, JCS_CMYK);
    cinfo.write_Adobe_marker = TRUE;
  }
  // Unless subsampledChroma is set, every component gets 1 x 1 sampling and no chroma is averaged.
  // This must follow jpeg_set_defaults, which sets the default factors.
  for (int c = 0; c < cinfo.num_components && !subsampledChroma; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  // Rows are packed tightly: a 3-pixel RGB row is 9 bytes, so row y starts at byte 9 * y.
  const std::size_t stride = static_cast<std::size_t>(width) * cinfo.input_components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The buffer from jpeg_mem_dest belongs to the caller; it is copied into the array and released
  // with free.
  QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
  std::free(out);
  return bytes;
}

namespace {
// libpng write callback: appends each piece of output to the QByteArray given as the io pointer.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}
// giflib write callback: appends to the QByteArray in UserData and reports the whole length as
// written.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}
}  // namespace

QByteArray MakePng(const PngFixture& f) {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, AppendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height), f.bitDepth, f.colorType,
               f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Palette bytes are read as RGB triples and a trailing 1 or 2 bytes are dropped, so 7 bytes give
  // 2 entries.
  for (std::size_t i = 0; i + 2 < f.palette.size(); i += 3) palette.push_back({f.palette[i], f.palette[i + 1], f.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!f.trns.empty()) png_set_tRNS(png, info, f.trns.data(), static_cast<int>(f.trns.size()), nullptr);
  if (f.withText) {
    png_text text[2] = {};
    text[0].compression = PNG_TEXT_COMPRESSION_NONE;
    text[0].key = const_cast<char*>("Comment");
    text[0].text = const_cast<char*>("a comment");
    text[1].compression = PNG_TEXT_COMPRESSION_zTXt;
    text[1].key = const_cast<char*>("Description");
    text[1].text = const_cast<char*>("compressed text");
    png_set_text(png, info, text, 2);
  }
  png_write_info(png, info);
  // The row size comes from the sample count, so samples must hold height equal rows. For example,
  // 60 bytes of 8-bit RGB over 4 rows gives 15 bytes a row. png_write_image handles the Adam7
  // passes itself, so rows go in whole and in order.
  const std::size_t rowBytes = f.samples.size() / static_cast<std::size_t>(f.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < f.height; ++y) rows.push_back(const_cast<png_bytep>(f.samples.data() + rowBytes * y));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

QByteArray MakeGif(const GifFixture& f) {
  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGif, &error);
  // The table size is the smallest power of two from 2 that holds the palette: 15 bytes (5
  // triples) grow it from 2 to 4 to 8. Unused entries stay zero.
  int colors = 2;
  while (colors * 3 < static_cast<int>(f.palette.size())) colors *= 2;
  std::vector<GifColorType> table(static_cast<std::size_t>(colors));
  for (std::size_t i = 0; i * 3 + 2 < f.palette.size(); ++i) table[i] = {f.palette[i * 3], f.palette[i * 3 + 1], f.palette[i * 3 + 2]};
  ColorMapObject* map = GifMakeMapObject(colors, table.data());
  // GIF89a is needed for the graphics control extension written below.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, f.screenW, f.screenH, 8, 0, map);
  if (f.transparent >= 0) {
    // Flags 1 turn on the transparent index, the two delay bytes are 0, and the last byte is the
    // index.
    GifByteType gce[4] = {1, 0, 0, static_cast<GifByteType>(f.transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
  }
  EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
  // Interlaced rows go in four passes. They take every 8th row from 0, every 8th from 4, every 4th
  // from 2, then every 2nd from 1. For 5 rows the order is 0, 4, 2, 1, 3.
  static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  std::vector<GifPixelType> line(static_cast<std::size_t>(f.width));
  for (int pass = 0; pass < (f.interlaced ? 4 : 1); ++pass)
    for (int y = f.interlaced ? kStart[pass] : 0; y < f.height; y += f.interlaced ? kStep[pass] : 1) {
      // indices is stored top to bottom, width bytes a row, whether the frame is interlaced or
      // not.
      std::memcpy(line.data(), f.indices.data() + static_cast<std::size_t>(y) * f.width, line.size());
      EGifPutLine(gif, line.data(), f.width);
    }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Returns false when the file cannot be opened or fewer bytes than the whole array were written.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
