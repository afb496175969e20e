#pragma once
// A window's image (a presented frame, a grab) as a 24-bit frame, for
// comparing what a window shows with the frames the program made.
#include <QImage>

#include "bitmap/FrameBitmap.h"

inline FrameBitmap FrameFromImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  FrameBitmap f(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = rgb.pixel(x, y);
      std::uint8_t* p = f.At(x, y);
      p[0] = static_cast<std::uint8_t>(qBlue(c));
      p[1] = static_cast<std::uint8_t>(qGreen(c));
      p[2] = static_cast<std::uint8_t>(qRed(c));
    }
  return f;
}
