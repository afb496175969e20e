#pragma once
// What one request of the page asks for. Only these addresses exist, each
// below the secret token:
//   GET  /TOKEN/              the page
//   GET  /TOKEN/state         the show's state as JSON
//   GET  /TOKEN/picture.jpg   the small picture of the current slide
//   POST /TOKEN/command/NAME  a command (RemoteCommandFromName)
//   POST /TOKEN/volume/N      the volume 0..100
// A request without the right token is forbidden whatever else it asks; no
// address names a file of the disk.
#include <QByteArray>
#include <QByteArrayView>

#include "remote/RemoteCommand.h"

enum class RemoteRouteKind { Forbidden, NotFound, MethodNotAllowed, Page, State, Picture, Command, Volume };

struct RemoteRoute {
  RemoteRouteKind Kind = RemoteRouteKind::Forbidden;
  RemoteCommand Command = RemoteCommand::Next;
  int Volume = 0;
};

// method: "GET", "POST", ...; path: the request target's path, still
// percent-encoded (a query is ignored).
RemoteRoute RouteRemoteRequest(QByteArrayView method, QByteArrayView path, QByteArrayView token);
