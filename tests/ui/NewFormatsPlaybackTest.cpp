// A slideshow whose only folder holds HEIC and WebP photos, made by the real
// encoders, played through the real display window and engine: each screen
// shows its photo, upright, as the show fits the reference decoder's pixels.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/FittedImage.h"
#include "image/DecodeImageFile.h"
#include "support/LibraryTestFiles.h"
#include "ui/PlaybackRig.h"

namespace {

struct Photo {
  const char* file;       // copied into the played folder under this name
  const char* source;     // in tests/image/data
  const char* reference;  // the reference decoder's pixels, as a PNG
};

// Named so that they play in this order.
const Photo kPhotos[] = {
    {"1.heic", "photo.heic", "ref_heic.png"},
    {"2.heic", "irot6.heic", "ref_irot6.png"},  // turned by the container: shown 30 x 40
    {"3.webp", "photo.webp", "src.png"},
    {"4.webp", "lossy.webp", "ref_lossy_webp.png"},
};

QString Data(const char* name) { return SourceFile("tests/image/data/") + QString::fromUtf8(name); }

// The screen the show composes for the reference pixels of a photo.
FrameBitmap ReferenceScreen(const char* reference, const QSize& monitor, ColorRef background) {
  const ScreenLayout layout{monitor.width(), monitor.height(), background, FilterKind::None};
  const FrameBitmap decoded = DecodeImageFile(Data(reference), DecodeOptions{});
  FilterContext context;
  context.SlideshowRunning = true;
  FrameBitmap fitted = PrepareSlide(decoded, 0, layout, context);
  FrameBitmap screen;
  ComposeScreen(screen, fitted, layout, context);
  return screen;
}

// The largest difference of one channel between a presented frame and a
// screen, over the part of the screen that is not the background: the photo
// itself, however small the monitor shows it.
int PhotoDifference(const QImage& frame, const FrameBitmap& screen, ColorRef background) {
  if (frame.width() != screen.Width || frame.height() != screen.Height) return 255;
  int worst = 0;
  long long pixels = 0;
  for (int y = 0; y < screen.Height; ++y) {
    const std::uint8_t* row = screen.Row(y);
    for (int x = 0; x < screen.Width; ++x) {
      const std::uint8_t* p = row + 3 * x;
      if (p[0] == BlueOf(background) && p[1] == GreenOf(background) && p[2] == RedOf(background)) continue;
      const QRgb c = frame.pixel(x, y);
      worst = std::max({worst, std::abs(qBlue(c) - p[0]), std::abs(qGreen(c) - p[1]), std::abs(qRed(c) - p[2])});
      ++pixels;
    }
  }
  return pixels == 0 ? 255 : worst;
}

TEST(NewFormatsPlayback, AFolderOfHeicAndWebpPlaysEachPhotoInTurn) {
  PlaybackRig rig({});
  ASSERT_TRUE(rig.saved);
  const QString pics = rig.program.filePath("pics");
  for (const Photo& p : kPhotos) ASSERT_TRUE(QFile::copy(Data(p.source), pics + "/" + p.file)) << p.source;
  SlideshowOptions& o = rig.library.Options();
  o.Date = false;
  o.BkColor = MakeColorRef(255, 255, 255);  // a colour none of the photos holds
  SlideControl& control = rig.Engine().Control();

  control.StartSlideshow();
  ASSERT_EQ(control.State(), PlayState::Playing) << rig.Messages().toStdString();
  const QSize monitor = rig.display.MonitorPixels();
  for (int i = 0; i < static_cast<int>(std::size(kPhotos)); ++i) {
    if (i > 0) rig.SlideTimer().Fire();
    SCOPED_TRACE(kPhotos[i].file);
    EXPECT_EQ(rig.display.TextBox(LabelBox::Num)->Text(), QStringLiteral("%1/04").arg(i + 1, 2, 10, QLatin1Char('0')));
    const QImage& shown = rig.display.PresentedFrame();
    ASSERT_EQ(shown.size(), monitor);
    EXPECT_LE(PhotoDifference(shown, ReferenceScreen(kPhotos[i].reference, monitor, o.BkColor), o.BkColor), 1);
  }
  control.StopSlideshow();
  EXPECT_EQ(o.LastPlayName, pics + "/4.webp");
  EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.Messages().toStdString();
}

}  // namespace
