#include "ui/DisplayPaintArea.h"

#include <QPaintEvent>
#include <QPainter>

#include "bitmap/ParallelRows.h"
#include "display/BgrToXrgb.h"

DisplayPaintArea::DisplayPaintArea(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void DisplayPaintArea::Present(const FrameBitmap& frame) {
  if (frame_.width() != frame.Width || frame_.height() != frame.Height) {
    frame_ = frame.Empty() ? QImage() : QImage(frame.Width, frame.Height, QImage::Format_RGB32);
  }
  // Rows converted on every core: at 3840 x 2160 one core takes as long as
  // Qt's own copy of the image into the window.
  std::uint8_t* image = frame_.bits();
  const qsizetype stride = frame_.bytesPerLine();
  ParallelRows(frame.Height, 64, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      BgrRowToXrgb(frame.Row(y), reinterpret_cast<std::uint32_t*>(image + y * stride), frame.Width);
    }
  });
  frame_.setDevicePixelRatio(devicePixelRatioF());
  repaint();
}

void DisplayPaintArea::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}

void DisplayPaintArea::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  if (frame_.devicePixelRatio() == 1.0) {
    const QRect image = frame_.rect();
    if (!frame_.isNull()) {
      p.drawImage(dirty.intersected(image).topLeft(), frame_, dirty.intersected(image));
    }
    // Whatever the frame does not cover shows the background colour.
    const QRegion rest = QRegion(dirty).subtracted(QRegion(image));
    for (const QRect& r : rest) p.fillRect(r, background_);
    return;
  }
  // On a scaled desktop the dirty rectangle is in logical pixels and the
  // frame in device pixels: the frame is drawn whole at its own ratio (the
  // painter clips it to the dirty area), so no logical rectangle ever has to
  // be rounded to device pixels.
  if (!frame_.isNull()) p.drawImage(QPointF(0, 0), frame_);
  const QRectF image(QPointF(0, 0), frame_.deviceIndependentSize());
  if (!image.contains(QRectF(dirty))) {
    p.setClipRegion(QRegion(dirty));
    const QRectF area(rect());
    if (image.right() < area.right()) p.fillRect(QRectF(image.right(), 0, area.right() - image.right(), area.height()), background_);
    if (image.bottom() < area.bottom()) p.fillRect(QRectF(0, image.bottom(), area.width(), area.bottom() - image.bottom()), background_);
  }
}
