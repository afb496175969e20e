// The remote controls in the real main and display windows: the media keys
// run the show's own commands without taking the show's keys, and the
// remote page's box switches the page on and off with its address shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "engine/SlideshowEngine.h"
#include "library/SlideshowLibrary.h"
#include "support/FakeUserDialogs.h"
#include "ui/TfrmDisplay.h"
#include "ui/TfrmMain.h"

namespace {

struct RemoteWindowsFixture : ::testing::Test {
  QTemporaryDir dir;
  QString program = dir.path() + "/program/";

  void SetUp() override {
    qputenv("BRINMORA_REMOTE_LOOPBACK", "1");
    const QString pics = dir.path() + "/pics/";
    QDir().mkpath(pics);
    int i = 0;
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
      QImage picture(64, 48, QImage::Format_RGB32);
      picture.fill(colour);
      ASSERT_TRUE(picture.save(pics + QStringLiteral("%1.jpg").arg(++i), "JPG", 100));
    }
    FakeUserDialogs quiet;
    SlideshowLibrary library(program, quiet);
    library.LoadSlideshow("遠隔");
    SlideshowOptions& o = library.Options();
    o.Interval = 60;
    o.ImgEffect = 0;
    o.SlideEffect = 0;
    o.UseBGM = false;
    library.Folders() = {ListEntry{true, "pics", dir.path()}};
    ASSERT_TRUE(library.SaveSlideshow());
    ASSERT_TRUE(library.SaveCatalog());
  }
  void TearDown() override { qunsetenv("BRINMORA_REMOTE_LOOPBACK"); }
};

// A media key as the window system hands it over (QTest knows no text for
// these keys).
void Press(QWidget* window, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(window, &release);
}

void Settle() {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST_F(RemoteWindowsFixture, MediaKeysRunTheShowsCommandsAndTheShowsKeysStayTheirs) {
  TfrmMain window(program);
  window.StartUpSequence({"/autostart", "遠隔"});
  TfrmDisplay display;
  window.DisplayWindowCreated(&display);
  SlideshowEngine& engine = *window.Engine();
  ASSERT_EQ(engine.Control().State(), PlayState::Playing);
  const QString first = engine.Show().CurrentImageFile();
  auto shown = [&] { return engine.Show().CurrentImageFile().toStdString(); };

  // Playing, the picture keys do nothing, as → and ← do nothing then.
  Press(&display, Qt::Key_MediaNext);
  Settle();
  EXPECT_EQ(shown(), first.toStdString());

  Press(&display, Qt::Key_MediaTogglePlayPause);
  Settle();
  EXPECT_EQ(engine.Control().State(), PlayState::Paused);
  Press(&display, Qt::Key_MediaPause);  // already paused: nothing
  Settle();
  EXPECT_EQ(engine.Control().State(), PlayState::Paused);

  Press(&display, Qt::Key_MediaNext);
  Settle();
  const std::string second = shown();
  EXPECT_NE(second, first.toStdString());
  Press(&display, Qt::Key_MediaPrevious);
  Settle();
  EXPECT_EQ(shown(), first.toStdString());
  // → is still the show's own key.
  QTest::keyClick(&display, Qt::Key_Right);
  Settle();
  EXPECT_EQ(shown(), second);

  Press(&display, Qt::Key_MediaPlay);
  Settle();
  EXPECT_EQ(engine.Control().State(), PlayState::Playing);

  Press(&display, Qt::Key_MediaStop);
  Settle();
  EXPECT_EQ(engine.Control().State(), PlayState::Idle);
  EXPECT_FALSE(display.isVisible());
  window.close();
}

TEST_F(RemoteWindowsFixture, ThePageBoxServesThePageAndShowsItsAddress) {
  TfrmMain window(program);
  window.StartUpSequence({});
  TfrmDisplay display;
  window.DisplayWindowCreated(&display);
  OptionControls& c = window.Controls();
  EXPECT_FALSE(c.chkRemotePage->isChecked());
  EXPECT_FALSE(c.lblRemoteAddress->isVisibleTo(c.lblRemoteAddress->parentWidget()));

  c.chkRemotePage->setChecked(true);
  const QString address = c.lblRemoteAddress->text();
  EXPECT_TRUE(address.startsWith("http://127.0.0.1:")) << address.toStdString();
  EXPECT_TRUE(address.endsWith('/'));
  EXPECT_EQ(address.section('/', 3, 3).size(), 24) << "the token";
  EXPECT_FALSE(c.lblRemoteQr->pixmap().isNull());
  EXPECT_TRUE(window.Settings().RemotePage);

  // Off and on again: a new address (a new token).
  c.chkRemotePage->setChecked(false);
  EXPECT_TRUE(c.lblRemoteAddress->text().isEmpty());
  EXPECT_FALSE(window.Settings().RemotePage);
  c.chkRemotePage->setChecked(true);
  EXPECT_NE(c.lblRemoteAddress->text(), address);

  // Another port typed in: the page moves there.
  quint16 freePort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    freePort = probe.serverPort();
  }
  c.udRemotePort->setValue(freePort);
  emit c.udRemotePort->editingFinished();
  EXPECT_EQ(window.Settings().RemotePort, freePort);
  EXPECT_TRUE(c.lblRemoteAddress->text().startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(freePort)))
      << c.lblRemoteAddress->text().toStdString();

  // A show's start puts the address on the display for a while.
  QWidget* onDisplay = display.findChild<QWidget*>("pnlRemoteAddress");
  ASSERT_NE(onDisplay, nullptr);
  window.Engine()->Control().StartOrPause();
  Settle();
  EXPECT_TRUE(onDisplay->isVisible());
  window.Engine()->Control().StopSlideshow();
  Settle();
  EXPECT_FALSE(onDisplay->isVisible());
  window.close();
}

}  // namespace
