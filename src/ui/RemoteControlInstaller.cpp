/*
 * Connects the slideshow to remote control: media keys, an MPRIS service and an optional HTTP page
 * server. A 250 ms poll reads the show's state, starts tag reading and thumbnail coding on a
 * single worker thread, and pushes state JSON to the page. Worker results return to the UI thread
 * as queued calls that check a QPointer to the control first. Starting the page creates a server
 * with a new token, listens on the local addresses and shows the address and QR codes in the
 * options tab, the status bar and an overlay on the display. Stopping it hides them all.
 */
#include "ui/RemoteControlInstaller.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "engine/StartUp.h"
#include "music/ReadBgmTag.h"
#include "remote/MprisService.h"
#include "remote/QrCodeImage.h"
#include "remote/RemoteAddresses.h"
#include "remote/RemoteCommand.h"
#include "remote/RemotePageServer.h"
#include "remote/RemoteStateJson.h"
#include "remote/RemoteToken.h"
#include "ui/MainWindowParts.h"
#include "ui/OptionControls.h"
#include "ui/SessionRemoteShow.h"
#include "ui/SlideshowSession.h"
#include "ui/TfrmDisplay.h"

namespace {

constexpr int kPollMilliseconds = 250;
constexpr int kThumbnailSize = 640;
// A new picture is taken this long after the slide changed, when its
// transition has usually finished.
constexpr qint64 kThumbnailSettleMilliseconds = 1200;
constexpr int kDisplayAddressMilliseconds = 10000;

// A null frame gives an empty array, which the thumbnail callback skips.
QByteArray Thumbnail(const QImage& frame) {
  if (frame.isNull()) return {};
  // Only larger frames are scaled, keeping the aspect ratio: 1920x1080 becomes 640x360, while
  // 500x400 is kept as it is.
  const QImage small = frame.width() > kThumbnailSize || frame.height() > kThumbnailSize
                           ? frame.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : frame;
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // JPEG at quality 80, written into the in-memory buffer.
  small.save(&buffer, "JPEG", 80);
  return jpeg;
}

class RemoteControl final : public QObject {
 public:
  // Parented to the session, so it is deleted with it; show_ is built before mpris_, which uses
  // it, because of the member declaration order.
  RemoteControl(const MainWindowParts& main, SlideshowSession& session, TfrmDisplay& display)
      : QObject(&session), main_(main), display_(display), show_(main, session, display), mpris_(show_, this) {
    // One thread at a time, so tag reads and thumbnails run one by one in the order they were
    // started.
    workers_.setMaxThreadCount(1);
    mpris_.Register();
    // An application-wide filter sees key presses for every widget, not only the focused window's
    // own handlers.
    qApp->installEventFilter(this);
    // clock_ gives the millisecond times used to schedule thumbnails.
    clock_.start();

    OptionControls& c = main.Controls;
    statusAddress_ = new QLabel(&main.Window);
    statusAddress_->setObjectName(QStringLiteral("lblRemoteStatus"));
    statusAddress_->setAccessibleName(QStringLiteral("リモコンページのアドレス"));
    statusAddress_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusAddress_->hide();
    main.Window.statusBar()->addPermanentWidget(statusAddress_);
    // The display overlay is built once and reused by every page start.
    BuildDisplayAddress();

    connect(c.chkRemotePage, &QCheckBox::toggled, this, [this](bool on) { on ? StartPage() : StopPage(); });
    // Another port: the page moves there (with a new address) once typed;
    // a page that could not start tries again on it.
    connect(c.udRemotePort, &QSpinBox::editingFinished, this, [this] {
      if (!main_.Controls.chkRemotePage->isChecked()) return;
      // With a running page on the same port nothing happens; a page that failed to start (page_
      // null) is retried.
      if (page_ && pagePortWanted_ == main_.Context.Settings.RemotePort) return;
      StopPage();
      StartPage();
    });
    // The server is stopped before the application quits.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { StopPage(); });
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &RemoteControl::Poll);
    poll_.start();
    // Starts at once when the option is already on, since toggled fires only on a change.
    if (c.chkRemotePage->isChecked()) StartPage();
  }

  ~RemoteControl() override {
    qApp->removeEventFilter(this);
    // Waits for running workers so no task outlives the object; their queued callbacks find self
    // null and return.
    workers_.waitForDone();
  }

 protected:
  // The media keys, while one of the program's windows has the focus. Other
  // keys go on to the windows' own shortcuts untouched.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto command = RemoteCommandFromKey(static_cast<QKeyEvent*>(event)->key());
    if (!command) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    // Keys in other windows, such as dialogs, pass on untouched.
    if (window != &main_.Window && window != &display_) return false;
    // Returning true consumes the key, so no window shortcut also handles it.
    RunRemoteCommand(show_, *command);
    mpris_.Refresh();
    return true;
  }

 private:
  void StartPage() {
    // A running page is kept, which is why a port change stops it first.
    if (page_) return;
    const QList<QHostAddress> addresses = RemoteListenAddresses();
    const int wantedPort = main_.Context.Settings.RemotePort;
    // Recorded even if listening fails; page_ stays null, so a later port edit retries.
    pagePortWanted_ = wantedPort;
    auto page = std::make_unique<RemotePageServer>(MakeRemoteToken(), RemotePageLimits{}, this);
    // Port 0 marks failure; with no addresses Listen is not called at all.
    const quint16 port = addresses.isEmpty() ? 0 : page->Listen(addresses, static_cast<quint16>(wantedPort));
    OptionControls& c = main_.Controls;
    if (port == 0) {
      const QString why = addresses.isEmpty()
                              ? QStringLiteral("ローカルネットワークのアドレスが見つかりません。")
                              : QStringLiteral("ポート %1 で待ち受けできません。").arg(wantedPort);
      c.lblRemoteAddress->setText(QStringLiteral("リモコンページを開始できません：") + why);
      c.lblRemoteAddress->show();
      // The unlistened server is destroyed when page goes out of scope.
      return;
    }
    // After each page command, MPRIS and the page state are refreshed at once instead of at the
    // next poll.
    page->OnCommand = [this](RemoteCommand command) {
      RunRemoteCommand(show_, command);
      AfterRemoteCommand();
    };
    page->OnVolume = [this](int volume) {
      SetRemoteVolume(show_, volume);
      AfterRemoteCommand();
    };
    QStringList urls;
    // One URL per listening address, with the token as the path.
    for (const QHostAddress& a : addresses)
      urls << QStringLiteral("http://%1:%2/%3/").arg(a.toString()).arg(port).arg(QString::fromLatin1(page->Token()));
    page_ = std::move(page);
    // addresses is non-empty here, so urls has a first entry; that one feeds the QR codes and the
    // status bar.
    url_ = urls.first();
    // Clearing the thumbnail tracking makes the next poll see the current picture as new and
    // schedule a thumbnail for this page.
    pictureVersion_ = 0;
    thumbnailPath_.clear();
    thumbnailDue_ = 0;
    // Small in the options tab; large on the display, to be read from a sofa.
    const QPixmap qr = QPixmap::fromImage(QrCodeImage(url_.toUtf8(), 2));
    c.lblRemoteAddress->setText(urls.join(u'\n'));
    c.lblRemoteAddress->show();
    c.lblRemoteQr->setPixmap(qr);
    c.lblRemoteQr->show();
    // The tests' loopback mode also tells the address on standard output,
    // where the test driving the page reads it.
    if (qEnvironmentVariable("BRINMORA_REMOTE_LOOPBACK") == QLatin1String("1")) {
      std::fprintf(stdout, "remote page: %s\n", url_.toUtf8().constData());
      std::fflush(stdout);
    }
    statusAddress_->setText(QStringLiteral("リモコン： ") + url_);
    statusAddress_->show();
    displayQr_->setPixmap(QPixmap::fromImage(QrCodeImage(url_.toUtf8(), 6)));
    displayUrl_->setText(url_);
    // The overlay is resized for the new, larger QR code.
    displayAddress_->adjustSize();
    // Polls now so the page has state before the first timer tick.
    Poll();
  }

  void StopPage() {
    // Destroying the server ends the page; the URL and all address widgets are cleared or hidden.
    page_.reset();
    url_.clear();
    OptionControls& c = main_.Controls;
    c.lblRemoteAddress->hide();
    c.lblRemoteAddress->clear();
    c.lblRemoteQr->hide();
    c.lblRemoteQr->clear();
    statusAddress_->hide();
    displayAddress_->hide();
  }

  // The address box on the display: the QR code above the address text.
  void BuildDisplayAddress() {
    // A child of the display window, so it is drawn over the slides.
    displayAddress_ = new QWidget(&display_);
    displayAddress_->setObjectName(QStringLiteral("pnlRemoteAddress"));
    displayAddress_->setAutoFillBackground(true);
    QPalette palette = displayAddress_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    displayAddress_->setPalette(palette);
    auto* layout = new QVBoxLayout(displayAddress_);
    displayQr_ = new QLabel(displayAddress_);
    displayQr_->setAccessibleName(QStringLiteral("リモコンページのQRコード"));
    displayUrl_ = new QLabel(displayAddress_);
    displayUrl_->setAccessibleName(QStringLiteral("リモコンページのアドレス"));
    layout->addWidget(displayQr_, 0, Qt::AlignHCenter);
    layout->addWidget(displayUrl_, 0, Qt::AlignHCenter);
    displayAddress_->hide();
    hideDisplayAddress_.setSingleShot(true);
    hideDisplayAddress_.setInterval(kDisplayAddressMilliseconds);
    // The single-shot timer hides the overlay 10 s after each show; every show restarts it.
    connect(&hideDisplayAddress_, &QTimer::timeout, displayAddress_, &QWidget::hide);
  }

  void ShowDisplayAddress() {
    displayAddress_->adjustSize();
    const QSize area = display_.size();
    // Bottom-right corner with a 16 px margin, clamped at 0: a 1920x1080 display with a 300x340
    // box puts it at (1604, 724).
    displayAddress_->move(std::max(0, area.width() - displayAddress_->width() - 16),
                          std::max(0, area.height() - displayAddress_->height() - 16));
    displayAddress_->show();
    displayAddress_->raise();
    hideDisplayAddress_.start();
  }

  void AfterRemoteCommand() {
    mpris_.Refresh();
    Poll();
  }

  // Every 250 ms: what the desktop and the page are told. Each step is a
  // comparison or a copy; the tags and the picture are made by a worker.
  void Poll() {
    const PlayState state = show_.State();
    // The address appears when a show starts from idle, and only while the page runs.
    if (lastState_ == PlayState::Idle && state != PlayState::Idle && page_) ShowDisplayAddress();
    if (state == PlayState::Idle) displayAddress_->hide();
    lastState_ = state;

    const QString songFile = show_.SongFile();
    // requestedTags_ keeps the same song from being read again on every poll; an empty song is
    // skipped.
    if (songFile != requestedTags_ && !songFile.isEmpty()) ReadTags(songFile);
    mpris_.Refresh();
    // Without a page only MPRIS is updated.
    if (!page_) return;

    const QString picture = show_.PicturePath();
    const qint64 now = clock_.elapsed();
    if (picture != thumbnailPath_) {
      thumbnailPath_ = picture;
      // A change at 5000 ms makes the thumbnail due at 6200 ms, taken by the first poll at or
      // after it.
      thumbnailDue_ = picture.isEmpty() ? 0 : now + kThumbnailSettleMilliseconds;
    }
    // Only one thumbnail runs at a time; a due time set meanwhile waits for the next poll after it
    // finishes.
    if (thumbnailDue_ != 0 && now >= thumbnailDue_ && !thumbnailRunning_) MakeThumbnail();
    // pictureVersion_ tells the page when a new thumbnail is stored.
    page_->SetState(RemoteStateJson(show_, show_.Song(), pictureVersion_));
  }

  void ReadTags(const QString& file) {
    // Set before the worker runs, so polls during the read start no second read of the same file.
    requestedTags_ = file;
    QPointer<RemoteControl> self(this);
    workers_.start([self, file] {
      // The read is limited to 2000 ms.
      const BgmTag tag = ReadBgmTagWithin(file, std::chrono::milliseconds(2000));
      // Queued onto the UI thread; self is null if the control was deleted meanwhile.
      QMetaObject::invokeMethod(qApp, [self, file, tag] {
        if (!self) return;
        self->show_.SetTags(file, tag);
        self->mpris_.Refresh();
      }, Qt::QueuedConnection);
    });
  }

  // The frame on the display, scaled to at most 640 px and coded as JPEG off
  // the user-interface thread (the frame is shared, not copied, until the
  // display paints the next one).
  void MakeThumbnail() {
    // Clearing the due time means no new thumbnail starts until the picture changes again.
    thumbnailDue_ = 0;
    thumbnailRunning_ = true;
    const QImage frame = display_.PresentedFrame();
    QPointer<RemoteControl> self(this);
    workers_.start([self, frame] {
      const QByteArray jpeg = Thumbnail(frame);
      QMetaObject::invokeMethod(qApp, [self, jpeg] {
        if (!self) return;
        self->thumbnailRunning_ = false;
        // The running flag is cleared even when the page has stopped; the version grows only when
        // a picture was stored.
        if (!self->page_ || jpeg.isEmpty()) return;
        self->page_->SetPicture(jpeg);
        ++self->pictureVersion_;
      }, Qt::QueuedConnection);
    });
  }

  // A copy of the main window parts is held.
  const MainWindowParts main_;
  TfrmDisplay& display_;
  SessionRemoteShow show_;
  MprisService mpris_;
  std::unique_ptr<RemotePageServer> page_;
  QString url_;
  int pagePortWanted_ = 0;  // the port option the page was started with
  QTimer poll_;
  QElapsedTimer clock_;
  QThreadPool workers_;
  PlayState lastState_ = PlayState::Idle;
  QString requestedTags_;
  QString thumbnailPath_;
  qint64 thumbnailDue_ = 0;
  bool thumbnailRunning_ = false;
  int pictureVersion_ = 0;
  QLabel* statusAddress_ = nullptr;
  QWidget* displayAddress_ = nullptr;
  QLabel* displayQr_ = nullptr;
  QLabel* displayUrl_ = nullptr;
  QTimer hideDisplayAddress_;
};

}  // namespace

void InstallRemoteControl(const MainWindowParts& main, SlideshowSession& session, TfrmDisplay& display) {
  // The object belongs to the session through its QObject parent, which deletes it.
  new RemoteControl(main, session, display);
}
