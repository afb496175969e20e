/*
 * Encodes the bytes with libqrencode at error-correction level M, letting it pick the smallest
 * version, and paints each dark module as a moduleSize square shifted by the quiet zone.
 */
#include "remote/QrCodeImage.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

QImage QrCodeImage(const QByteArray& text, int moduleSize) {
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code || moduleSize < 1) return {};
  constexpr int kQuiet = 4;
  // A version-1 code is 21 modules wide, so the image is 29 modules; at moduleSize 4 that is 116
  // pixels square.
  const int modules = code->width + 2 * kQuiet;
  QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      if (code->data[y * code->width + x] & 1)
        p.fillRect((x + kQuiet) * moduleSize, (y + kQuiet) * moduleSize, moduleSize, moduleSize, Qt::black);
  return image;
}
