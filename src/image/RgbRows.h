#pragma once
// Copying the interleaved red-green-blue(-alpha) rows that the newer format
// libraries hand out into the blue-green-red rows of a FrameBitmap. Alpha is
// composed over the matte colour like PNG's; samples of more than 8 bits are
// scaled (not shifted) to 8 bits, so that full scale stays full scale.
#include <cstdint>

#include "bitmap/FrameBitmap.h"

struct RgbRowFormat {
  int Channels = 3;    // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
  int MaxValue = 255;  // largest sample value: 255 for 8-bit samples, else (1 << bits) - 1
};

// One row of width samples. 8-bit rows are bytes; deeper rows are native
// 16-bit words.
void StoreRgbRow(const void* source, std::uint8_t* bgr, int width, const RgbRowFormat& format, ColorRef matte);

// A sample of 0..maxValue scaled to 0..255, rounded.
inline std::uint8_t ScaleTo8(std::uint32_t value, std::uint32_t maxValue) {
  if (value >= maxValue) return 255;
  return static_cast<std::uint8_t>((value * 255u + maxValue / 2) / maxValue);
}
