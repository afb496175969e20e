// The display on a scaled desktop. These tests hold at every scale: the test
// run registers them again under QT_SCALE_FACTOR 1.5 and 2, where one
// logical pixel is several screen pixels. The slides are made at the
// screen's device pixels and reach the screen pixel for pixel; the labels
// stay in logical pixels.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "image/DecodeImageFile.h"
#include "engine/FittedImage.h"
#include "effects/TransitionKind.h"
#include "ui/PlaybackRig.h"
#include "ui/TfrmDisplay.h"
#include "support/FrameImages.h"

namespace {

// What the paint area puts on the screen, in screen pixels, without the
// label boxes above it.
FrameBitmap ScreenPixels(QWidget* area) {
  const qreal ratio = area->devicePixelRatioF();
  QPixmap pixmap((QSizeF(area->size()) * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  area->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return FrameFromImage(pixmap.toImage());
}

// The standard deviation of all channel values: 127.5 for a one-pixel
// checkerboard of black and white, 0 for flat grey.
double Spread(const FrameBitmap& f) {
  double sum = 0, squares = 0;
  const double n = 3.0 * f.Width * f.Height;
  for (int y = 0; y < f.Height; ++y)
    for (int i = 0; i < 3 * f.Width; ++i) {
      const double v = f.Row(y)[i];
      sum += v;
      squares += v * v;
    }
  const double mean = sum / n;
  return std::sqrt(squares / n - mean * mean);
}

QImage Checkerboard(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) img.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  return img;
}

TEST(DeviceScaleTest, TheMonitorInDevicePixelsIsTheLogicalOneTimesTheRatio) {
  TfrmDisplay display;
  const qreal ratio = display.DisplayScreen()->devicePixelRatio();
  const QSize logical = display.MonitorSize();
  const QSize device = display.MonitorPixels();
  EXPECT_EQ(device.width(), qRound(logical.width() * ratio));
  EXPECT_EQ(device.height(), qRound(logical.height() * ratio));
  EXPECT_EQ(display.ScreenPixelsPerLabelPixel(), ratio);
  if (ratio == 1.0) {
    EXPECT_EQ(device, logical);
  }
  // The screen's native size: what the window system reports in pixels.
  EXPECT_EQ(device, display.DisplayScreen()->geometry().size() * ratio);
}

// Shows the display full screen and waits (a compositor answers later) until
// the window covers its monitor; false when it never does.
bool ShowFullScreenAndWait(TfrmDisplay& display) {
  display.ShowFullScreen();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (display.isFullScreen() && display.size() == display.MonitorSize() &&
        display.PaintArea()->size() == display.MonitorSize())
      return true;
  }
  return false;
}

TEST(DeviceScaleTest, AOnePixelCheckerboardReachesTheScreenPixelForPixel) {
  TfrmDisplay display;
  ASSERT_TRUE(ShowFullScreenAndWait(display)) << display.size().width() << "x" << display.size().height();
  const FrameBitmap frame = FrameFromImage(Checkerboard(display.MonitorPixels()));
  EXPECT_DOUBLE_EQ(Spread(frame), 127.5);
  display.PresentFrame(frame);
  const FrameBitmap screen = ScreenPixels(display.PaintArea());
  EXPECT_EQ(screen, frame);
  EXPECT_DOUBLE_EQ(Spread(screen), 127.5);

  // A frame smaller than the screen (the monitor grew since it was made):
  // the rest shows the background colour.
  display.ApplyColours(MakeColorRef(0, 0, 200), DisplayColours{});
  FrameBitmap half(frame.Width / 2, frame.Height / 2);
  half.Fill(MakeColorRef(10, 20, 30));
  display.PresentFrame(half);
  const FrameBitmap shown = ScreenPixels(display.PaintArea());
  EXPECT_EQ(shown.At(0, 0)[2], 10);
  EXPECT_EQ(shown.At(half.Width - 1, half.Height - 1)[2], 10);
  EXPECT_EQ(shown.At(shown.Width - 1, shown.Height - 1)[0], 200);
  EXPECT_EQ(shown.At(half.Width + 2, 0)[0], 200);
  display.CloseDisplay();
}

TEST(DeviceScaleTest, SlidesAreMadeAtDevicePixelsAndATransitionEndsOnTheExactNewScreen) {
  PlaybackRig rig({});
  ASSERT_TRUE(rig.saved);
  TfrmDisplay& display = rig.display;
  const QSize device = display.MonitorPixels();
  const QString folder = rig.program.filePath("pics");
  ASSERT_TRUE(Checkerboard(device).save(folder + "/a.png"));
  QImage wide(300, 100, QImage::Format_RGB32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) wide.setPixel(x, y, qRgb(x * 255 / 300, y * 255 / 100, 90));
  ASSERT_TRUE(wide.save(folder + "/b.png"));
  SlideshowOptions& o = rig.library.Options();
  o.SlideEffect = static_cast<int>(TransitionKind::CrossFade);
  o.BkColor = MakeColorRef(0, 0, 64);
  ASSERT_TRUE(ShowFullScreenAndWait(display));
  SlideshowEngine& engine = rig.Engine();
  SlideControl& control = engine.Control();
  ManualTimer& slideTimer = rig.SlideTimer();

  control.StartSlideshow();
  ASSERT_EQ(control.State(), PlayState::Playing) << rig.Messages().toStdString();
  // The photo has the screen's own size: shown pixel for pixel, every one.
  FrameBitmap first = FrameFromImage(Checkerboard(device));
  EXPECT_EQ(engine.Show().ScreenBitmap, first);
  EXPECT_EQ(ScreenPixels(display.PaintArea()), first);

  slideTimer.Fire();
  const ScreenLayout layout{device.width(), device.height(), o.BkColor, FilterKind::None};
  FilterContext context;
  context.SlideshowRunning = true;
  FrameBitmap fitted = PrepareSlide(DecodeImageFile(folder + "/b.png", DecodeOptions{}), 0, layout, context);
  FrameBitmap expected;
  ComposeScreen(expected, fitted, layout, context);
  EXPECT_EQ(engine.Show().ScreenBitmap, expected);
  EXPECT_EQ(FrameFromImage(display.PresentedFrame()), expected);
  EXPECT_EQ(ScreenPixels(display.PaintArea()), expected);

  // The labels are laid out in logical pixels: the clock sits 9 logical
  // pixels above the bottom of the window whatever the scale.
  const QSize logical = display.MonitorSize();
  QWidget* clockBox = display.Box(LabelBox::Clock);
  ASSERT_TRUE(clockBox->isVisible());
  EXPECT_EQ(clockBox->y() + clockBox->height() + 9, logical.height());
  EXPECT_EQ(clockBox->height(), display.TextHeight() + 4);
  control.StopSlideshow();
}

}  // namespace
