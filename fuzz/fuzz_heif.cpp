// libFuzzer target: the Heif decoder over any bytes. The size limit is
// lowered so that a declared huge picture is refused, not allocated.
#include <cstddef>
#include <cstdint>
#include <new>

#include "image/ImageDecoders.h"
#include "image/ImageError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeOptions options;
  options.MaxPixels = 4'000'000;
  options.MaxSide = 8192;
  try {
    const FrameBitmap bitmap = DecodeHeif(data, size, options);
    if (bitmap.Pixels.size() != static_cast<std::size_t>(bitmap.Width) * bitmap.Height * 3) __builtin_trap();
  } catch (const DecodeFailure&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
