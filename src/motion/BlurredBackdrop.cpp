#include "motion/BlurredBackdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "motion/MotionFrame.h"

namespace {

constexpr int kReduction = 8;

// Averages the area [cropX, cropX + cropW) x [cropY, cropY + cropH) of photo
// into small: each small pixel is the mean of the photo pixels of its share
// of the area (at least one pixel, so a photo smaller than small repeats).
void ReduceArea(const FrameBitmap& photo, double cropX, double cropY, double cropW, double cropH,
                FrameBitmap& small) {
  const int sw = small.Width, sh = small.Height;
  const int x0 = std::clamp(static_cast<int>(cropX), 0, photo.Width - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(cropX + cropW)), x0 + 1, photo.Width);
  const int y0 = std::clamp(static_cast<int>(cropY), 0, photo.Height - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(cropY + cropH)), y0 + 1, photo.Height);
  // The span [start, end) of source pixels of small pixel i of n over [from, to).
  auto span = [](int i, int n, int from, int to) {
    const int a = std::min(to - 1, from + static_cast<int>(static_cast<std::int64_t>(i) * (to - from) / n));
    const int b = std::max(a + 1, from + static_cast<int>(static_cast<std::int64_t>(i + 1) * (to - from) / n));
    return std::pair{a, std::min(b, to)};
  };
  std::vector<std::pair<int, int>> columns(sw);
  for (int x = 0; x < sw; ++x) columns[x] = span(x, sw, x0, x1);
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(sw) * 3);
  for (int sy = 0; sy < sh; ++sy) {
    const auto [rowStart, rowEnd] = span(sy, sh, y0, y1);
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = rowStart; y < rowEnd; ++y) {
      const std::uint8_t* row = photo.Row(y);
      for (int x = 0; x < sw; ++x) {
        std::uint64_t* s = &sums[static_cast<std::size_t>(x) * 3];
        for (int i = columns[x].first; i < columns[x].second; ++i) {
          s[0] += row[i * 3];
          s[1] += row[i * 3 + 1];
          s[2] += row[i * 3 + 2];
        }
      }
    }
    std::uint8_t* out = small.Row(sy);
    for (int x = 0; x < sw; ++x, out += 3) {
      const std::uint64_t n = static_cast<std::uint64_t>((rowEnd - rowStart) * (columns[x].second - columns[x].first));
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sums[x * 3 + c] + n / 2) / n);
    }
  }
}

// One box pass of radius r over count values spaced stride bytes apart
// (edges repeat the outermost value); line is scratch of count values.
void BoxPass(std::uint8_t* data, int count, int stride, int r, std::vector<std::uint8_t>& line) {
  for (int i = 0; i < count; ++i) line[i] = data[static_cast<std::ptrdiff_t>(i) * stride];
  const int width = 2 * r + 1;
  int sum = 0;
  for (int k = -r; k <= r; ++k) sum += line[std::clamp(k, 0, count - 1)];
  for (int i = 0; i < count; ++i) {
    data[static_cast<std::ptrdiff_t>(i) * stride] = static_cast<std::uint8_t>((sum + width / 2) / width);
    sum += line[std::min(i + r + 1, count - 1)] - line[std::max(i - r, 0)];
  }
}

}  // namespace

void MakeBlurredBackdrop(const FrameBitmap& photo, int screenWidth, int screenHeight, FrameBitmap& backdrop) {
  backdrop.SetSize(screenWidth, screenHeight);
  if (backdrop.Empty()) return;
  if (photo.Empty()) {
    backdrop.Fill(0);
    return;
  }

  // The part of the photo that covers the screen, centred.
  const double scale = std::max(double(screenWidth) / photo.Width, double(screenHeight) / photo.Height);
  const double cropW = screenWidth / scale, cropH = screenHeight / scale;
  const double cropX = (photo.Width - cropW) / 2, cropY = (photo.Height - cropH) / 2;

  const double smallW = double(screenWidth) / kReduction, smallH = double(screenHeight) / kReduction;
  FrameBitmap small(std::max(1, static_cast<int>(std::ceil(smallW))), std::max(1, static_cast<int>(std::ceil(smallH))));
  ReduceArea(photo, cropX, cropY, cropW, cropH, small);

  // Three box passes of radius r have the variance of r(r + 1); the blur
  // reach counts as two standard deviations.
  const double sigma = kBackdropBlurShare * screenHeight / kReduction / 2;
  const int r = std::max(1, static_cast<int>(std::lround((std::sqrt(1 + 4 * sigma * sigma) - 1) / 2)));
  std::vector<std::uint8_t> line(std::max(small.Width, small.Height));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < small.Height; ++y) {
      for (int c = 0; c < 3; ++c) BoxPass(small.Row(y) + c, small.Width, 3, r, line);
    }
    for (int x = 0; x < small.Width; ++x) {
      for (int c = 0; c < 3; ++c) BoxPass(small.At(x, 0) + c, small.Height, static_cast<int>(small.RowBytes()), r, line);
    }
  }
  for (std::uint8_t& v : small.Pixels) v = static_cast<std::uint8_t>((v * 2 + 1) / 3);

  // Enlarged to the screen: the small picture's span of smallW x smallH
  // pixels stretched over the whole screen.
  MotionFrameRenderer renderer;
  renderer.Draw(small, {0, 0, smallW, smallH}, {0, 0, screenWidth, screenHeight}, nullptr, 0, backdrop);
}
