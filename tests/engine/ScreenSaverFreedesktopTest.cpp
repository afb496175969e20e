// The screen saver switch against stand-in desktop services on a private
// session bus of its own (a dbus-daemon started for these tests, with no
// services to start on demand), so a real desktop is never touched.
#include "engine/ScreenSaverFreedesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// What the stand-in services were asked, written on the service thread.
struct ServiceLog {
  // Guards calls, because Add runs on the service thread while the test thread reads the log
  // through Calls.
  QMutex lock;
  QStringList calls;
  void Add(const QString& call) {
    QMutexLocker hold(&lock);
    calls << call;
  }
  QStringList Calls() {
    QMutexLocker hold(&lock);
    // Returns a copy taken under the lock, so the caller's list cannot change while it is
    // compared.
    return calls;
  }
};

class StandInScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  explicit StandInScreenSaver(ServiceLog& log) : log_(log) {}
 public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    log_.Add(QStringLiteral("ScreenSaver.Inhibit %1 %2").arg(application, reason));
    // A fixed cookie, so the expected log can show UnInhibit with the same number the switch was
    // handed.
    return 4711;
  }
  void UnInhibit(uint cookie) { log_.Add(QStringLiteral("ScreenSaver.UnInhibit %1").arg(cookie)); }

 private:
  ServiceLog& log_;
};

class StandInRequest : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
 public:
  StandInRequest(ServiceLog& log, QString path) : log_(log), path_(std::move(path)) {}
 public slots:
  // Logs its own path, which shows which of several requests the switch closed.
  void Close() { log_.Add(QStringLiteral("Request.Close %1").arg(path_)); }

 private:
  ServiceLog& log_;
  QString path_;
};

class StandInPortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
 public:
  StandInPortal(ServiceLog& log, QDBusConnection bus) : log_(log), bus_(std::move(bus)) {}
 public slots:
  QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options) {
    // count_ grows with each call, so the first request ends in t1 and the second in t2, matching
    // the paths the portal test expects.
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/1_0/t%1").arg(++count_);
    log_.Add(QStringLiteral("Portal.Inhibit [%1] %2 %3")
                 .arg(window, QString::number(flags), options.value(QStringLiteral("reason")).toString()));
    auto* request = new StandInRequest(log_, path);
    // Parented to the portal, and through it to holder_, so it is deleted with the other services
    // in TearDown.
    request->setParent(this);
    // Registered on the same connection as the portal, so the switch can call Close on the
    // returned path.
    bus_.registerObject(path, request, QDBusConnection::ExportAllSlots);
    return QDBusObjectPath(path);
  }

 private:
  ServiceLog& log_;
  QDBusConnection bus_;
  int count_ = 0;
};

// A private bus: no activatable services, no policy beyond "anyone may do
// anything", gone when the tests end.
class PrivateBus {
 public:
  // Writes a session bus config that listens in a socket folder inside dir_. Any failure returns
  // early and leaves address_ empty, which SetUp turns into a failed assertion.
  PrivateBus() {
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" +
            dir_.path().toUtf8() +
            "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    f.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000)) return;
    // With --print-address=1 the daemon writes its address on stdout. The loop waits until a whole
    // line is there, or until five seconds pass without new output.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateBus() {
    // Runs at suite teardown, after all tests have disconnected their services.
    daemon_.terminate();
    daemon_.waitForFinished(5000);
  }
  const QString& Address() const { return address_; }

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
};

class ScreenSaverFreedesktopTest : public ::testing::Test {
 protected:
  // The QCoreApplication is made once per process. argc and argv are static because the
  // application keeps referring to them for its lifetime.
  static void SetUpTestSuite() {
    if (QCoreApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "test_engine";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);
    }
    // The address must be in the environment before the first QDBusConnection::sessionBus call.
    bus_ = new PrivateBus;
    // The program's session bus is this one from its first use on.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->Address().toUtf8());
  }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
  }

  void SetUp() override {
    ASSERT_FALSE(bus_->Address().isEmpty()) << "no private dbus-daemon";
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    // Each test starts the service thread anew, and TearDown stops it again.
    thread_.start();
  }
  void TearDown() override {
    // The services leave the bus before the next test.
    if (holder_ != nullptr) {
      // The disconnect runs on the service thread that made the connection, and the test waits for
      // it to finish.
      QMetaObject::invokeMethod(
          holder_, [this] { QDBusConnection::disconnectFromBus(connectionName_); },
          Qt::BlockingQueuedConnection);
    }
    thread_.quit();
    thread_.wait();
    delete holder_;  // its thread has ended
  }

  // Puts the stand-in services on the bus, served by a thread of their own so
  // that the blocking calls of the switch get their answers.
  void Offer(bool screenSaver, bool portal) {
    // A new connection name per test, counted by tests_, so no test meets a connection left from
    // an earlier one.
    connectionName_ = QStringLiteral("stand-in-%1").arg(++tests_);
    holder_ = new QObject;
    // Moving the holder makes the lambda below, and the services made in it, run on thread_.
    holder_->moveToThread(&thread_);
    QMetaObject::invokeMethod(
        holder_,
        [this, screenSaver, portal] {
          // Connecting inside the service thread ties the connection's message handling to that
          // thread, so it can answer while the test thread blocks in a call.
          QDBusConnection bus = QDBusConnection::connectToBus(bus_->Address(), connectionName_);
          if (screenSaver) {
            auto* saver = new StandInScreenSaver(log_);
            saver->setParent(holder_);
            bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), saver,
                               QDBusConnection::ExportAllSlots);
            // The name is claimed only after the object is exported, so a client that finds the
            // name can already call the object.
            bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
          }
          if (portal) {
            auto* desktop = new StandInPortal(log_, bus);
            desktop->setParent(holder_);
            bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), desktop,
                               QDBusConnection::ExportAllSlots);
            bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
          }
        },
        Qt::BlockingQueuedConnection);
  }

  // Shared by every test of the suite: one daemon and one address for the whole run.
  static PrivateBus* bus_;
  static int tests_;
  QThread thread_;
  // Parent of all service objects of one test. It is null until Offer runs.
  QObject* holder_ = nullptr;
  QString connectionName_;
  ServiceLog log_;
};

PrivateBus* ScreenSaverFreedesktopTest::bus_ = nullptr;
int ScreenSaverFreedesktopTest::tests_ = 0;

TEST_F(ScreenSaverFreedesktopTest, TheScreenSaverServiceComesFirst) {
  // Both services are offered, and the ScreenSaver interface is the one taken.
  Offer(true, true);
  ScreenSaverFreedesktop saver;
  ASSERT_TRUE(saver.Inhibit());
  EXPECT_EQ(saver.Held(), ScreenSaverFreedesktop::Path::ScreenSaver);
  // The log below shows one Inhibit and one UnInhibit with cookie 4711, which proves the repeated
  // calls did nothing more.
  EXPECT_TRUE(saver.Inhibit());  // a second start holds nothing more
  saver.UnInhibit();
  saver.UnInhibit();  // released once
  EXPECT_EQ(saver.Held(), ScreenSaverFreedesktop::Path::None);
  EXPECT_EQ(log_.Calls(), QStringList({QStringLiteral("ScreenSaver.Inhibit Brinmora スライドショー再生中"),
                                       QStringLiteral("ScreenSaver.UnInhibit 4711")}));
}

TEST_F(ScreenSaverFreedesktopTest, WithoutItThePortalInhibitsIdleUntilItsRequestIsClosed) {
  // Only the portal is offered. The expected log shows an empty window, flags 8 and a request
  // closed for each Inhibit.
  Offer(false, true);
  ScreenSaverFreedesktop saver;
  ASSERT_TRUE(saver.Inhibit());
  EXPECT_EQ(saver.Held(), ScreenSaverFreedesktop::Path::Portal);
  saver.UnInhibit();
  EXPECT_EQ(saver.Held(), ScreenSaverFreedesktop::Path::None);
  // A second play asks again and releases its own request.
  ASSERT_TRUE(saver.Inhibit());
  saver.UnInhibit();
  const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/1_0/t");
  EXPECT_EQ(log_.Calls(), QStringList({QStringLiteral("Portal.Inhibit [] 8 スライドショー再生中"),
                                       QStringLiteral("Request.Close ") + request + "1",
                                       QStringLiteral("Portal.Inhibit [] 8 スライドショー再生中"),
                                       QStringLiteral("Request.Close ") + request + "2"}));
}

TEST_F(ScreenSaverFreedesktopTest, WithNeitherNothingIsHeldAndNothingBreaks) {
  // Nothing is on the bus, so Inhibit reports false and the log stays empty.
  Offer(false, false);
  ScreenSaverFreedesktop saver;
  EXPECT_FALSE(saver.Inhibit());
  EXPECT_EQ(saver.Held(), ScreenSaverFreedesktop::Path::None);
  saver.UnInhibit();
  EXPECT_TRUE(log_.Calls().isEmpty());
}

}  // namespace

#include "ScreenSaverFreedesktopTest.moc"
