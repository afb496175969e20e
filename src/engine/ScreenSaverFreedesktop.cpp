#include "engine/ScreenSaverFreedesktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QVariantMap>
#include <memory>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr std::uint32_t kInhibitIdle = 8;  // the portal's flag for the idle screen saver
constexpr int kCallTimeoutMs = 2000;
const QString kApplication = QStringLiteral("Brinmora");
const QString kReason = QStringLiteral("スライドショー再生中");

// The session bus, when there is one.
bool SessionBus(QDBusConnection& bus) {
  bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() != nullptr;
}

// The service is running, or the bus starts it on the first call (the portal
// usually waits to be started that way).
bool ServiceAvailable(QDBusConnection& bus, const QString& service) {
  QDBusConnectionInterface* names = bus.interface();
  if (names->isServiceRegistered(service).value()) return true;
  const QDBusReply<QStringList> activatable =
      names->call(QStringLiteral("ListActivatableNames"));
  return activatable.isValid() && activatable.value().contains(service);
}

std::unique_ptr<QDBusInterface> Interface(QDBusConnection& bus, const QString& service, const QString& path,
                                          const QString& name) {
  auto iface = std::make_unique<QDBusInterface>(service, path, name, bus);
  if (!iface->isValid()) return nullptr;
  iface->setTimeout(kCallTimeoutMs);
  return iface;
}

}  // namespace

bool ScreenSaverFreedesktop::Inhibit() {
  if (held_ != Path::None) return true;
  return InhibitWithScreenSaver() || InhibitWithPortal();
}

bool ScreenSaverFreedesktop::InhibitWithScreenSaver() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!SessionBus(bus) || !bus.interface()->isServiceRegistered(kService).value()) return false;
  auto iface = Interface(bus, kService, kPath, kService);
  if (!iface) return false;
  const QDBusReply<std::uint32_t> reply = iface->call(QStringLiteral("Inhibit"), kApplication, kReason);
  if (!reply.isValid()) return false;
  cookie_ = reply.value();
  held_ = Path::ScreenSaver;
  return true;
}

bool ScreenSaverFreedesktop::InhibitWithPortal() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!SessionBus(bus) || !ServiceAvailable(bus, kPortalService)) return false;
  // Not through QDBusInterface: it reads the object's introspection first,
  // which a portal that is still starting may not answer in time.
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                                     QStringLiteral("Inhibit"));
  QVariantMap options;
  options.insert(QStringLiteral("reason"), kReason);
  // The window is named by an empty text: the program has no portal handle
  // for its X11 or Wayland window, and the portal accepts none.
  call << QString() << kInhibitIdle << options;
  const QDBusReply<QDBusObjectPath> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!reply.isValid() || reply.value().path().isEmpty()) return false;
  request_ = reply.value().path();
  held_ = Path::Portal;
  return true;
}

void ScreenSaverFreedesktop::UnInhibit() {
  const Path held = held_;
  held_ = Path::None;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (held == Path::None || !SessionBus(bus)) return;
  if (held == Path::ScreenSaver) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
    call << cookie_;
    bus.call(call, QDBus::Block, kCallTimeoutMs);
    return;
  }
  // The portal holds the screen saver off until its request object is closed
  // (or this program leaves the bus).
  QDBusMessage close = QDBusMessage::createMethodCall(kPortalService, request_, kPortalRequest,
                                                      QStringLiteral("Close"));
  bus.call(close, QDBus::Block, kCallTimeoutMs);
  request_.clear();
}
