/*
 * Picks the private and link-local IPv4 addresses of interfaces that are up, running and not
 * loopback, or loopback alone when the environment variable asks for it.
 */
#include "remote/RemoteAddresses.h"

#include <QNetworkInterface>

bool IsLanAddress(const QHostAddress& address) {
  bool ok = false;
  const quint32 v4 = address.toIPv4Address(&ok);
  if (!ok) return false;
  return (v4 >> 24) == 10 || (v4 >> 20) == ((172u << 4) | 1u) || (v4 >> 16) == ((192u << 8) | 168u) ||
         (v4 >> 16) == ((169u << 8) | 254u);
}

QList<QHostAddress> RemoteListenAddresses() {
  if (qEnvironmentVariable("BRINMORA_REMOTE_LOOPBACK") == QLatin1String("1"))
    return {QHostAddress(QHostAddress::LocalHost)};
  QList<QHostAddress> found;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto flags = i.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack))
      continue;
    for (const QNetworkAddressEntry& e : i.addressEntries())
      if (IsLanAddress(e.ip()) && !found.contains(e.ip())) found.append(e.ip());
  }
  return found;
}
