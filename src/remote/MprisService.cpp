/*
 * Exposes the show on the session D-Bus as an MPRIS media player. Two adaptors, children of
 * MprisService, answer property reads and method calls by asking the RemoteShow through
 * service_.Show(). Commands go through RunRemoteCommand and then Refresh. Register exports the
 * object and claims the service name. Refresh compares the current player properties with the last
 * announced map and signals only the keys whose values differ.
 */
#include "remote/MprisService.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "remote/MprisAdaptors.h"
#include "remote/MprisValues.h"
#include "remote/RemoteCommand.h"

namespace {
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.brinmora");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
}  // namespace

// The adaptor is a child of the service, and registerObject with ExportAdaptors publishes it.
MprisRootAdaptor::MprisRootAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), service_(*service) {}
void MprisRootAdaptor::Raise() { service_.Show().Raise(); }
void MprisRootAdaptor::Quit() { service_.Show().Quit(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(*service) {}
QString MprisPlayerAdaptor::PlaybackStatus() const { return MprisPlaybackStatus(service_.Show().State()); }
QVariantMap MprisPlayerAdaptor::Metadata() const {
  return MprisMetadata(service_.Show().Song(), service_.Show().PicturePath());
}
// Position is read live at each query. It is not in PlayerProperties, so it is never announced by
// a signal.
qlonglong MprisPlayerAdaptor::Position() const { return service_.Show().Song().PositionMicroseconds; }
double MprisPlayerAdaptor::Volume() const { return MprisVolumeFromBgm(service_.Show().Volume()); }
void MprisPlayerAdaptor::SetVolume(double volume) {
  // Refresh then announces the new Volume if the show changed it.
  SetRemoteVolume(service_.Show(), BgmVolumeFromMpris(volume));
  service_.Refresh();
}
bool MprisPlayerAdaptor::CanGoNext() const { return RemoteCommandCanAct(service_.Show(), RemoteCommand::Next); }
bool MprisPlayerAdaptor::CanGoPrevious() const {
  return RemoteCommandCanAct(service_.Show(), RemoteCommand::Previous);
}
bool MprisPlayerAdaptor::CanPlay() const { return RemoteCommandCanAct(service_.Show(), RemoteCommand::Play); }
bool MprisPlayerAdaptor::CanPause() const { return RemoteCommandCanAct(service_.Show(), RemoteCommand::Pause); }

namespace {
// Refreshing after every command lets clients see the new state without polling.
void Run(MprisService& service, RemoteCommand command) {
  RunRemoteCommand(service.Show(), command);
  service.Refresh();
}
}  // namespace

void MprisPlayerAdaptor::Next() { Run(service_, RemoteCommand::Next); }
void MprisPlayerAdaptor::Previous() { Run(service_, RemoteCommand::Previous); }
void MprisPlayerAdaptor::Pause() { Run(service_, RemoteCommand::Pause); }
void MprisPlayerAdaptor::PlayPause() { Run(service_, RemoteCommand::PlayPause); }
void MprisPlayerAdaptor::Stop() { Run(service_, RemoteCommand::Stop); }
void MprisPlayerAdaptor::Play() { Run(service_, RemoteCommand::Play); }

MprisService::MprisService(RemoteShow& show, QObject* parent) : QObject(parent), show_(show) {
  // Both adaptors must exist before Register, because ExportAdaptors exports only adaptors already
  // attached to the object.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
}

MprisService::~MprisService() {
  // Unregisters only after a Register that succeeded.
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(kServiceName);
  bus.unregisterObject(kObjectPath);
}

bool MprisService::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) return false;
  if (!bus.registerService(kServiceName)) {
    // Undoes the object registration, so a failed Register leaves nothing on the bus.
    bus.unregisterObject(kObjectPath);
    return false;
  }
  registered_ = true;
  // Sets the baseline, so the first Refresh sends only the changes made since registration.
  announced_ = PlayerProperties();
  return true;
}

QVariantMap MprisService::PlayerProperties() const {
  QVariantMap p;
  p.insert(QStringLiteral("PlaybackStatus"), MprisPlaybackStatus(show_.State()));
  p.insert(QStringLiteral("Metadata"), MprisMetadata(show_.Song(), show_.PicturePath()));
  p.insert(QStringLiteral("Volume"), MprisVolumeFromBgm(show_.Volume()));
  p.insert(QStringLiteral("CanGoNext"), RemoteCommandCanAct(show_, RemoteCommand::Next));
  p.insert(QStringLiteral("CanGoPrevious"), RemoteCommandCanAct(show_, RemoteCommand::Previous));
  p.insert(QStringLiteral("CanPlay"), RemoteCommandCanAct(show_, RemoteCommand::Play));
  p.insert(QStringLiteral("CanPause"), RemoteCommandCanAct(show_, RemoteCommand::Pause));
  return p;
}

void MprisService::Refresh() {
  if (!registered_) return;
  const QVariantMap now = PlayerProperties();
  QVariantMap changed;
  for (auto it = now.cbegin(); it != now.cend(); ++it)
    if (announced_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  if (changed.isEmpty()) return;
  announced_ = now;
  QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("PropertiesChanged"));
  // The PropertiesChanged arguments are the interface name, the changed values, and an empty list
  // of invalidated properties.
  signal << kPlayerInterface << changed << QStringList();
  QDBusConnection::sessionBus().send(signal);
}
