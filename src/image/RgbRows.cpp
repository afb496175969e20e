/*
 * StoreRgbRow chooses byte or 16-bit samples from MaxValue and runs StoreRow for that type.
 * StoreRow scales each sample to 8 bits, copies grey into all three colours, and writes
 * blue-green-red, composing over the matte only when alpha is below 255.
 */
#include "image/RgbRows.h"

#include "image/DecodeOptions.h"

namespace {

template <typename Sample>
void StoreRow(const Sample* s, std::uint8_t* d, int width, int channels, std::uint32_t maxValue, ColorRef matte) {
  const int mr = RedOf(matte), mg = GreenOf(matte), mb = BlueOf(matte);
  auto scale = [maxValue](std::uint32_t v) -> int {
    // With MaxValue 255 samples pass unchanged, clamped to 255; otherwise ScaleTo8 rounds, so
    // 32768 of 65535 gives (32768 * 255 + 32767) / 65535 = 128.
    return maxValue == 255 ? static_cast<int>(v > 255 ? 255 : v) : ScaleTo8(v, maxValue);
  };
  for (int x = 0; x < width; ++x, s += channels, d += 3) {
    int r, g, b, a = 255;
    if (channels <= 2) {
      r = g = b = scale(s[0]);
      if (channels == 2) a = scale(s[1]);
    } else {
      r = scale(s[0]);
      g = scale(s[1]);
      b = scale(s[2]);
      if (channels == 4) a = scale(s[3]);
    }
    // Fully opaque pixels are copied without ComposeOver.
    if (a == 255) {
      d[0] = static_cast<std::uint8_t>(b);
      d[1] = static_cast<std::uint8_t>(g);
      d[2] = static_cast<std::uint8_t>(r);
    } else {
      d[0] = ComposeOver(b, a, mb);
      d[1] = ComposeOver(g, a, mg);
      d[2] = ComposeOver(r, a, mr);
    }
  }
}

}  // namespace

void StoreRgbRow(const void* source, std::uint8_t* bgr, int width, const RgbRowFormat& format, ColorRef matte) {
  const std::uint32_t maxValue = static_cast<std::uint32_t>(format.MaxValue);
  // MaxValue up to 255 means byte samples; anything larger means native 16-bit words.
  if (format.MaxValue <= 255)
    StoreRow(static_cast<const std::uint8_t*>(source), bgr, width, format.Channels, maxValue, matte);
  else
    StoreRow(static_cast<const std::uint16_t*>(source), bgr, width, format.Channels, maxValue, matte);
}
