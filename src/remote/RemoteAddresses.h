#pragma once
// Where the page listens: the machine's addresses on the local network, or,
// when BRINMORA_REMOTE_LOOPBACK=1 is set (the tests), 127.0.0.1 alone.
#include <QHostAddress>
#include <QList>

// Private IPv4 ranges (10/8, 172.16/12, 192.168/16) and IPv4 link-local
// (169.254/16): reachable on the local network, not routed on the internet.
bool IsLanAddress(const QHostAddress& address);

// The addresses to listen on, in the order the network interfaces give them.
QList<QHostAddress> RemoteListenAddresses();
