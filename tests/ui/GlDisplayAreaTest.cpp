// The display's OpenGL area against the processor's frames. Meant to run in
// a real window under Xvfb with BRINMORA_GL=1 (Mesa's software OpenGL; see
// the GlDisplayUnderXvfb test); skipped where the display draws without
// OpenGL, as in the offscreen runs.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "motion/MotionFrame.h"
#include "platform/Random.h"
#include "support/FrameImages.h"
#include "ui/PlaybackRig.h"
#include "ui/GlDisplayArea.h"
#include "ui/TfrmDisplay.h"

namespace {

// A smooth picture with detail in every channel, so a sampling fault shows.
FrameBitmap Photo(int width, int height) {
  FrameBitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = b.At(x, y);
      p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x / 9.0));
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>(128 + 100 * std::cos((x + y) / 13.0));
    }
  }
  return b;
}

// The mean absolute difference per channel over the rectangle.
double MeanDifference(const QImage& shown, const FrameBitmap& want, const QRect& area) {
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb s = shown.pixel(x, y);
      const std::uint8_t* w = want.At(x, y);
      sum += std::abs(qBlue(s) - w[0]) + std::abs(qGreen(s) - w[1]) + std::abs(qRed(s) - w[2]);
    }
  }
  return sum / (3.0 * area.width() * area.height());
}


}  // namespace

TEST(GlDisplayAreaTest, AMovingPhotoOnTheCardLooksLikeTheProcessorsFrame) {
  TfrmDisplay display;
  if (display.GlArea() == nullptr) GTEST_SKIP() << "the display draws without OpenGL here";
  display.ShowFullScreen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
  const QSize screen = display.MonitorPixels();
  FrameBitmap blank(screen.width(), screen.height());
  blank.Fill(MakeColorRef(0, 0, 0));
  display.PresentFrame(blank);
  GlDisplayArea& area = *display.GlArea();
  if (!area.DrawsWithGl()) GTEST_SKIP() << "no OpenGL context could be made";

  // A photo narrower than the screen on a backdrop, zoomed in and off centre.
  const FrameBitmap source = Photo(screen.height() * 4 / 3 * 6 / 5, screen.height() * 6 / 5);
  const int placeHeight = screen.height() - 40;
  const ScreenPlace place{20, 20, placeHeight * 4 / 3, placeHeight};
  FrameBitmap backdrop(screen.width(), screen.height());
  for (int y = 0; y < backdrop.Height; ++y)
    for (int x = 0; x < backdrop.Width; ++x) {
      std::uint8_t* p = backdrop.At(x, y);
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = 40;
      p[2] = static_cast<std::uint8_t>(y);
    }
  const FramingRect framing{source.Width * 0.07, source.Height * 0.11, source.Width * 0.85, source.Height * 0.85};
  MotionFrameRenderer renderer;

  struct Case {
    const char* name;
    const FrameBitmap* backdrop;
    ColorRef background;
  };
  for (const Case& c : {Case{"backdrop", &backdrop, 0}, Case{"colour", nullptr, MakeColorRef(30, 60, 200)}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(display.BeginMotion(source, place, c.backdrop, c.background));
    display.PresentMotionFrame(framing);
    FrameBitmap want(screen.width(), screen.height());
    renderer.Draw(source, framing, place, c.backdrop, c.background, want);
    const QImage shown = area.grabFramebuffer();
    ASSERT_EQ(shown.size(), screen);
    const QRect photo(place.Left, place.Top, place.Width, place.Height);
    EXPECT_LT(MeanDifference(shown, want, photo), 3.0) << "the photo, sampled by the card";
    // Around the photo: the backdrop or the colour, one texel per pixel.
    const QRect right(photo.right() + 1, 0, screen.width() - photo.right() - 1, screen.height());
    EXPECT_LT(MeanDifference(shown, want, right), 0.5) << "the area around the photo";
    display.EndMotion();
  }

  // An ordinary frame after the motion (a transition's) shows exactly.
  const FrameBitmap still = Photo(screen.width(), screen.height());
  display.PresentFrame(still);
  EXPECT_EQ(FrameFromImage(area.grabFramebuffer()), still);
  EXPECT_EQ(FrameFromImage(display.PresentedFrame()), still);

  // The label boxes stay on top of the card's drawing in the window.
  display.BeginMotion(source, place, &backdrop, 0);
  display.PresentMotionFrame(framing);
  display.ShowLoading();
  QApplication::processEvents();
  const QWidget* label = display.LoadingLabel();
  const QImage window = display.screen()->grabWindow(display.winId()).toImage();
  const QPoint inLabel = label->geometry().topLeft() + QPoint(2, 2);
  EXPECT_EQ(QColor(window.pixel(inLabel)).rgb() & 0xFFFFFF, 0x313131u) << "the loading label's dark grey";
  display.CloseDisplay();
}

// The slideshow with pan and zoom on the OpenGL display: the frames move on
// the card while no ordinary frame is presented, and a pause shows the
// slide afresh as an ordinary frame again.
TEST(GlDisplayAreaTest, AMovingSlideMovesOnTheCardAndAPauseShowsItAsAFrame) {
  PlaybackRig rig({});
  if (rig.display.GlArea() == nullptr) GTEST_SKIP() << "the display draws without OpenGL here";
  ASSERT_TRUE(SaveZoomablePhoto(rig.program.filePath("pics/a.png")));
  SlideshowOptions& o = rig.library.Options();
  o.Date = false;
  o.Interval = 8;
  o.Motion.KenBurns = KenBurnsStrength::Lively;
  rig.w.Motion = &rig.display;
  SeedRandom(4);
  SlideControl& control = rig.Engine().Control();
  ManualTimer& motion = *rig.timers.timers[rig.timers.timers.size() - 2];  // made just before the slide timer
  control.StartSlideshow();
  ASSERT_EQ(control.State(), PlayState::Playing) << rig.Messages().toStdString();
  ASSERT_TRUE(motion.IsActive());
  GlDisplayArea& area = *rig.display.GlArea();
  if (!area.DrawsWithGl()) GTEST_SKIP() << "no OpenGL context could be made";
  const QImage first = rig.display.PresentedFrame().copy();
  ASSERT_EQ(FrameFromImage(area.grabFramebuffer()), FrameFromImage(first));

  rig.clock.Sleep(2000);
  motion.Fire();
  EXPECT_EQ(rig.display.PresentedFrame(), first) << "no ordinary frame while the card draws";
  const QImage moved = area.grabFramebuffer();
  EXPECT_NE(FrameFromImage(moved), FrameFromImage(first)) << "the slide moves on the card";
  rig.clock.Sleep(2000);
  motion.Fire();
  EXPECT_NE(FrameFromImage(area.grabFramebuffer()), FrameFromImage(moved));

  control.PauseSlideshow();
  const QImage held = rig.display.PresentedFrame().copy();
  EXPECT_NE(held, first);
  EXPECT_EQ(FrameFromImage(area.grabFramebuffer()), FrameFromImage(held)) << "the pause shows an ordinary frame";
  control.StopSlideshow();
  EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.Messages().toStdString();
}
