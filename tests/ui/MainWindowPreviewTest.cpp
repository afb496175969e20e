// The preview of the main window with its counter, step buttons and jump,
// on real image files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "MessageBoxAnswer.h"
#include "effects/FilterKind.h"
#include "ui/PreviewArea.h"
#include "ui/PreviewPane.h"
#include "ui/TfrmMain.h"

namespace {

// dir is declared before saved and window, so the folder exists and saved holds dir.isValid()
// before the constructor body runs.
struct PreviewRig {
  // A folder "旅行" of five 400 x 300 pictures, shown in the preview of a
  // window whose library previews it.
  PreviewRig() {
    const QString folder = dir.filePath(QStringLiteral("旅行"));
    QDir().mkpath(folder);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (int i = 0; i < 5; ++i) {
      QImage image(400, 300, QImage::Format_RGB32);
      image.fill(colours[i]);
      // saved is ANDed with each save, so an invalid folder or a single failed save is enough to
      // fail the tests' ASSERT_TRUE(rig.saved).
      saved = saved && image.save(folder + QStringLiteral("/%1.png").arg(i));
    }
    // With no filter the preview keeps the saved colours, so Centre can be compared to exact RGB
    // values.
    window.Controls().cbFilter->setCurrentIndex(static_cast<int>(FilterKind::None));
    window.Library().SetView(&window);
    // The entry is checked, named "旅行" and located under dir.path(). The folder list, then the
    // current index, are set before BuildCurrentFolderImages runs.
    window.Library().Folders() = {ListEntry{true, QStringLiteral("旅行"), dir.path()}};
    window.Library().SetCurrentFolderIndex(0);
    window.Library().BuildCurrentFolderImages();
  }
  template <typename T>
  T* Find(const char* name) {
    // Looks up a child widget by object name and returns null if none matches.
    return window.findChild<T*>(QString::fromLatin1(name));
  }
  QString Counter() { return window.ImagePreview().Counter()->text(); }
  // The picture is decoded on a worker; the event loop paints it when it
  // comes back.
  void WaitForPreview() {
    QElapsedTimer waited;
    waited.start();
    // Pumps the event loop in 10 ms slices while a decode is pending. It gives up after 60 s, so a
    // stuck decode fails the test instead of hanging it.
    while (window.ImagePreview().State().Pending() && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QRgb Centre() {
    WaitForPreview();
    const QImage& picture = window.ImagePreview().Area()->Picture();
    // A null picture yields 0, which matches none of the colours compared, so the test fails
    // cleanly instead of reading pixels from an empty image.
    return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
  }

  QTemporaryDir dir;
  bool saved = dir.isValid();
  TfrmMain window;
};

TEST(MainWindowPreview, ShowsTheFolderStepsThroughItAndWraps) {
  PreviewRig rig;
  ASSERT_TRUE(rig.saved);
  // The counter is one-based and zero-padded to two digits: the first of five pictures shows
  // "01/05".
  EXPECT_EQ(rig.Counter(), QStringLiteral("01/05"));
  EXPECT_EQ(rig.Centre(), qRgb(255, 0, 0));
  // A 400 x 300 picture is held at 200 x 150, half size each way.
  EXPECT_EQ(rig.window.ImagePreview().Area()->Picture().size(), QSize(200, 150));
  EXPECT_EQ(rig.window.ImagePreview().Area()->toolTip(), QStringLiteral("プレビュー画像 ：\n旅行"));

  auto* next = rig.Find<QToolButton>("sbtnNextPic");
  auto* prev = rig.Find<QToolButton>("sbtnPrevPic");
  // Stepping back from the first picture wraps to the last one, 05/05, which is the cyan file
  // 4.png.
  prev->click();
  EXPECT_EQ(rig.Counter(), QStringLiteral("05/05"));
  EXPECT_EQ(rig.Centre(), qRgb(0, 255, 255));
  next->click();
  // From 05/05, two steps forward wrap to 01 and then reach 02, which is green.
  next->click();
  EXPECT_EQ(rig.Counter(), QStringLiteral("02/05"));
  EXPECT_EQ(rig.Centre(), qRgb(0, 255, 0));

  // The filter selector filters the preview at once.
  rig.window.Controls().cbFilter->setCurrentIndex(static_cast<int>(FilterKind::Grayscale));
  // Centre waits for the re-filtered decode. Equal channels with a value other than pure green
  // show the filter was applied.
  const QRgb grey = rig.Centre();
  EXPECT_EQ(qRed(grey), qGreen(grey));
  EXPECT_EQ(qGreen(grey), qBlue(grey));
  EXPECT_NE(grey, qRgb(0, 255, 0));
}

TEST(MainWindowPreview, StepsReactAtOnceAndThePictureFollows) {
  PreviewRig rig;
  ASSERT_TRUE(rig.saved);
  EXPECT_EQ(rig.Centre(), qRgb(255, 0, 0));
  auto* next = rig.Find<QToolButton>("sbtnNextPic");
  next->click();
  next->click();
  // Three clicks from 01 reach 04, which is yellow, file 3.png.
  next->click();
  // The counter moves with every click; the picture waits for its decode.
  EXPECT_EQ(rig.Counter(), QStringLiteral("04/05"));
  const QImage before = rig.window.ImagePreview().Area()->Picture();
  // The picture is still the red first one, because only the counter has moved while the decode is
  // pending.
  EXPECT_EQ(before.pixel(before.width() / 2, before.height() / 2), qRgb(255, 0, 0));
  EXPECT_TRUE(rig.window.ImagePreview().State().Pending());
  EXPECT_EQ(rig.Centre(), qRgb(255, 255, 0));
}

TEST(MainWindowPreview, JumpModeTakesTheTypedNumberWithinTheFolder) {
  PreviewRig rig;
  ASSERT_TRUE(rig.saved);
  auto* chkPage = rig.Find<QCheckBox>("chkPage");
  auto* udPage = rig.Find<QSpinBox>("udPage");
  auto* prev = rig.Find<QToolButton>("sbtnPrevPic");
  auto* next = rig.Find<QToolButton>("sbtnNextPic");
  EXPECT_FALSE(udPage->isEnabled());
  EXPECT_TRUE(prev->isEnabled());
  // Checking chkPage swaps the controls: the page spin box is enabled and the previous-picture
  // button is disabled.
  chkPage->setChecked(true);
  EXPECT_TRUE(udPage->isEnabled());
  EXPECT_FALSE(prev->isEnabled());

  udPage->setValue(3);
  // In jump mode, next goes to the number in udPage instead of stepping one picture.
  next->click();
  EXPECT_EQ(rig.Counter(), QStringLiteral("03/05"));
  // 9 is beyond five pictures, so the jump stops at the last picture and the spin box is corrected
  // to 5, both its value and its text.
  udPage->setValue(9);
  next->click();
  EXPECT_EQ(rig.Counter(), QStringLiteral("05/05"));
  EXPECT_EQ(udPage->value(), 5);
  EXPECT_EQ(udPage->text(), QStringLiteral("5"));

  // A field that holds no number gets the control's number back.
  udPage->setValue(2);
  // Empties the spin box's text field; the jump then uses the stored value 2 and writes "2" back
  // into the field.
  udPage->findChild<QLineEdit*>()->setText(QString());
  next->click();
  EXPECT_EQ(rig.Counter(), QStringLiteral("02/05"));
  EXPECT_EQ(udPage->text(), QStringLiteral("2"));

  // Loading a slideshow switches the jump off.
  rig.window.ResetPreviewPageJump();
  EXPECT_FALSE(chkPage->isChecked());
  EXPECT_FALSE(udPage->isEnabled());
  EXPECT_TRUE(prev->isEnabled());
}

TEST(MainWindowPreview, BrokenImageIsReportedAndEmptyListShowsTheBackground) {
  PreviewRig rig;
  ASSERT_TRUE(rig.saved);
  // Overwrites the second picture with bytes that are not an image. Stepping onto it reports one
  // message naming the file, leaves the picture null and still moves the counter to 02/05.
  QFile broken(rig.dir.filePath(QStringLiteral("旅行/1.png")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("no picture");
  broken.close();

  MessageBoxAnswer answer;
  rig.Find<QToolButton>("sbtnNextPic")->click();
  rig.WaitForPreview();
  ASSERT_EQ(answer.texts.size(), 1);
  EXPECT_TRUE(answer.texts[0].contains(QStringLiteral("1.png")));
  EXPECT_TRUE(rig.window.ImagePreview().Area()->Picture().isNull());
  EXPECT_EQ(rig.Counter(), QStringLiteral("02/05"));

  rig.window.Library().Folders().clear();
  // With no folders, rebuilding leaves no picture, and the area paints black where a picture would
  // be.
  rig.window.Library().BuildCurrentFolderImages();
  EXPECT_TRUE(rig.window.ImagePreview().Area()->Picture().isNull());
  const QImage shown = rig.window.ImagePreview().Area()->grab().toImage();
  EXPECT_EQ(shown.pixel(100, 75), qRgb(0, 0, 0));
}

}  // namespace
