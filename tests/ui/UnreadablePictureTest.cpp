// An unattended show through the real main and display windows: pictures
// that cannot be read raise one error box that does not wait for OK, and the
// next ticks keep coming while it is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "library/SlideshowLibrary.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"
#include "ui/TfrmDisplay.h"
#include "ui/TfrmMain.h"

namespace {

QByteArray JpegOf(const QColor& colour) {
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPG", 100);
  return bytes;
}

QList<QMessageBox*> OpenBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.append(box);
  }
  return boxes;
}

enum class Seen { Other, Red, Blue };

Seen CentreColour(const TfrmDisplay& display) {
  const QImage& frame = display.PresentedFrame();
  if (frame.isNull()) return Seen::Other;
  const QRgb c = frame.pixel(frame.width() / 2, frame.height() / 2);
  if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) return Seen::Red;
  if (qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60) return Seen::Blue;
  return Seen::Other;
}

}  // namespace

TEST(UnattendedShow, UnreadablePicturesDoNotHoldTheShowUp) {
  QTemporaryDir dir;
  const QString program = dir.path() + "/program/";
  const QString pics = dir.path() + "/pics/";
  const QByteArray red = JpegOf(Qt::red);
  MakeFile(pics + "01.jpg", red.left(red.size() / 3));  // a photo cut short
  MakeFile(pics + "02.jpg", red);
  MakeFile(pics + "03.jpg", "not a picture at all");
  MakeFile(pics + "04.jpg", JpegOf(Qt::blue));
  {
    FakeUserDialogs quiet;
    SlideshowLibrary library(program, quiet);
    library.LoadSlideshow("無人");
    SlideshowOptions& o = library.Options();
    o.Interval = 1;
    o.Unit = 0;
    o.ImgEffect = 0;
    o.SlideEffect = 0;
    o.UseBGM = false;
    library.Folders() = {ListEntry{true, "pics", dir.path()}};
    ASSERT_TRUE(library.SaveSlideshow());
    ASSERT_TRUE(library.SaveCatalog());
  }

  // A box that waits for OK would hold this test up: after a while any
  // modal box is answered, and the test fails on it.
  QStringList modalTexts;
  QTimer watchdog;
  watchdog.setInterval(12000);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      modalTexts << box->text();
      box->accept();
    }
  });
  watchdog.start();

  TfrmMain window(program);
  window.StartUpSequence({"/autostart", "無人"});
  TfrmDisplay display;
  window.DisplayWindowCreated(&display);

  bool redWhileBoxOpen = false;
  int mostBoxes = 0;
  QElapsedTimer waited;
  waited.start();
  while (CentreColour(display) != Seen::Blue && waited.elapsed() < 15000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    const int boxes = static_cast<int>(OpenBoxes().size());
    mostBoxes = std::max(mostBoxes, boxes);
    if (boxes == 1 && CentreColour(display) == Seen::Red) redWhileBoxOpen = true;
  }
  EXPECT_EQ(CentreColour(display), Seen::Blue) << "the show went on past both unreadable pictures";
  EXPECT_TRUE(redWhileBoxOpen) << "the next picture came while the first box was open";
  EXPECT_TRUE(modalTexts.isEmpty()) << modalTexts.join("\n").toStdString();
  EXPECT_EQ(mostBoxes, 1) << "one box at a time";
  const QList<QMessageBox*> boxes = OpenBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0]->text().startsWith("画像ファイルを読み込めませんでした。\n" + pics + "03.jpg"))
      << "a later error replaces the text: " << boxes[0]->text().toStdString();
  EXPECT_EQ(boxes[0]->windowModality(), Qt::NonModal);
  EXPECT_TRUE(display.isVisible());
  EXPECT_NE(QApplication::activeWindow(), boxes[0]) << "the display keeps the keys";
  boxes[0]->accept();
  window.close();
}
