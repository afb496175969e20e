/*
 * Splits the request target into the token segment and the rest, checks the token before anything
 * else, then matches the rest against the fixed addresses and the method. For commands and volumes
 * the argument is checked before the method, so a bad argument is 404 whatever the method.
 */
#include "remote/RemoteRoute.h"

#include <QString>

#include "remote/RemoteToken.h"

namespace {

RemoteRoute Make(RemoteRouteKind kind) {
  RemoteRoute r;
  r.Kind = kind;
  return r;
}

// Plain decimal 0..100, nothing else.
bool ParseVolume(QByteArrayView text, int& volume) {
  // More than three characters is refused before parsing, so the sum cannot grow large: "050"
  // gives 50, while "101", "1000", "" and "+5" are refused.
  if (text.isEmpty() || text.size() > 3) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 100) return false;
  volume = v;
  return true;
}

}  // namespace

RemoteRoute RouteRemoteRequest(QByteArrayView method, QByteArrayView path, QByteArrayView token) {
  const qsizetype query = path.indexOf('?');
  // The query is cut first, so "picture.jpg?v=3" matches "picture.jpg".
  if (query >= 0) path = path.first(query);
  if (!path.startsWith('/')) return Make(RemoteRouteKind::Forbidden);
  path = path.sliced(1);
  const qsizetype slash = path.indexOf('/');
  const QByteArrayView offered = slash < 0 ? path : path.first(slash);
  if (!RemoteTokenMatches(offered, token)) return Make(RemoteRouteKind::Forbidden);
  // A bare "/TOKEN" is not the page, because its relative addresses would then resolve beside the
  // token instead of below it.
  if (slash < 0) return Make(RemoteRouteKind::NotFound);  // the page lives at "/TOKEN/"
  const QByteArrayView rest = path.sliced(slash + 1);
  const bool get = method == QByteArrayView("GET");
  const bool post = method == QByteArrayView("POST");

  auto forGet = [&](RemoteRouteKind kind) {
    return get ? Make(kind) : Make(RemoteRouteKind::MethodNotAllowed);
  };
  if (rest.isEmpty()) return forGet(RemoteRouteKind::Page);
  if (rest == QByteArrayView("state")) return forGet(RemoteRouteKind::State);
  if (rest == QByteArrayView("picture.jpg")) return forGet(RemoteRouteKind::Picture);

  if (rest.startsWith("command/")) {
    const QByteArrayView name = rest.sliced(8);
    // The name is still percent-encoded, so "%6Eext" does not match "next".
    const auto command = RemoteCommandFromName(QString::fromLatin1(name.data(), name.size()));
    if (!command) return Make(RemoteRouteKind::NotFound);
    if (!post) return Make(RemoteRouteKind::MethodNotAllowed);
    RemoteRoute r = Make(RemoteRouteKind::Command);
    r.Command = *command;
    return r;
  }
  if (rest.startsWith("volume/")) {
    int volume = 0;
    if (!ParseVolume(rest.sliced(7), volume)) return Make(RemoteRouteKind::NotFound);
    if (!post) return Make(RemoteRouteKind::MethodNotAllowed);
    RemoteRoute r = Make(RemoteRouteKind::Volume);
    r.Volume = volume;
    return r;
  }
  // Anything else, such as "state/" with a trailing slash, is not found.
  return Make(RemoteRouteKind::NotFound);
}
