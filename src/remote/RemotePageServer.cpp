/*
 * Serves the remote page on the UI thread: a Listener per address accepts and polices TCP
 * connections, Http hands each parsed request to Handle, and Handle answers from the route, the
 * stored state and picture bytes and two token buckets. Commands and volumes are not run in Handle
 * but queued on a zero timer, and only one may wait at a time.
 */
#include "remote/RemotePageServer.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "remote/RateLimiter.h"
#include "remote/RemotePageHtml.h"
#include "remote/RemoteRoute.h"

using Status = QHttpServerResponder::StatusCode;

struct RemotePageServer::Answer {
  Status Code = Status::Ok;
  QByteArray Type = "text/plain; charset=utf-8";
  QByteArray Body;
};

// Two buckets on one clock: requests gates every request, commands only those that would queue
// work.
struct RemotePageServer::Limiters {
  Limiters(const RemotePageLimits& l)
      : requests(l.RequestsPerSecond, l.RequestBurst), commands(l.CommandsPerSecond, l.CommandBurst) {
    clock.start();
  }
  QElapsedTimer clock;
  RateLimiter requests;
  RateLimiter commands;
};

// Hands each request to the owner; every request gets an answer here, so
// Qt's own "missing handler" is never reached.
class RemotePageServer::Http final : public QAbstractHttpServer {
 public:
  explicit Http(RemotePageServer& owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    QByteArray method;
    switch (request.method()) {
      case QHttpServerRequest::Method::Get: method = "GET"; break;
      case QHttpServerRequest::Method::Post: method = "POST"; break;
      // Any other method becomes "OTHER", which the router never takes for GET or POST.
      default: method = "OTHER"; break;
    }
    // The path stays percent-encoded, so the token and names are compared exactly as the client
    // sent them.
    const Answer a = owner_.Handle(method, request.url().path(QUrl::FullyEncoded).toLatin1());
    QHttpServerResponder responder = makeResponder(request, socket);
    // The same headers go on every answer, errors included; the policy admits only inline script
    // and style and requests back to the same origin.
    responder.write(a.Body,
                    {{"Content-Type", a.Type},
                     {"Cache-Control", "no-store"},
                     {"X-Content-Type-Options", "nosniff"},
                     {"Referrer-Policy", "no-referrer"},
                     {"X-Frame-Options", "DENY"},
                     {"Content-Security-Policy",
                      "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
                      "script-src 'unsafe-inline'; connect-src 'self'; frame-ancestors 'none'"}},
                    a.Code);
    return true;
  }
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    makeResponder(request, socket).write(Status::NotFound);
  }

 private:
  RemotePageServer& owner_;
};

// Holds up to the limit of connections; a new one beyond it takes the place
// of the one that has been quiet longest, so idle or stalled clients cannot
// lock a phone out. Closes a connection that sends more than a request's
// worth of bytes before it is answered, and one that stays silent too long.
class RemotePageServer::Listener final : public QTcpServer {
 public:
  Listener(const RemotePageLimits& limits, QObject* parent) : QTcpServer(parent), limits_(limits) {
    clock_.start();
  }
  // Counts held sockets, not open ones: a socket being dropped has already left lastActive_.
  int Open() const { return static_cast<int>(lastActive_.size()); }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
      socket->deleteLater();
      return;
    }
    // Evicting before inserting keeps the held count at MaxConnections at most: with 16 held, the
    // 17th pushes out the quietest.
    if (Open() >= limits_.MaxConnections) EvictQuietest();
    lastActive_.insert(socket, clock_.elapsed());
    // Every way a socket ends passes through its destruction, so this removal keeps the map free
    // of stale pointers.
    connect(socket, &QObject::destroyed, this, [this, socket] { lastActive_.remove(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->start(limits_.IdleMilliseconds);
    connect(idle, &QTimer::timeout, socket, [this, socket] { Drop(socket); });
    // Bytes received since the last answer; connected before the HTTP
    // server's own reader, so it sees each arrival first.
    auto* unanswered = new qint64(0);
    connect(socket, &QObject::destroyed, this, [unanswered] { delete unanswered; });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, idle, unanswered] {
      idle->start(limits_.IdleMilliseconds);
      Touch(socket);
      *unanswered += socket->bytesAvailable();
      if (*unanswered > limits_.MaxRequestBytes) {
        lastActive_.remove(socket);
        // Queued so the socket is not torn down while readyRead is still being delivered to later
        // slots; leaving the map first stops it from being touched or evicted again.
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
      }
    });
    connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, idle, unanswered](qint64) {
      *unanswered = 0;
      Touch(socket);
      idle->start(limits_.IdleMilliseconds);
    });
    addPendingConnection(socket);
  }

 private:
  // Only a connection still held counts; one being dropped stays out.
  void Touch(QTcpSocket* socket) {
    const auto it = lastActive_.find(socket);
    if (it != lastActive_.end()) it.value() = clock_.elapsed();
  }
  void Drop(QTcpSocket* socket) {
    // Removed first so Open and Touch stop seeing it at once; deleteLater frees it once control
    // returns to the event loop.
    lastActive_.remove(socket);
    socket->abort();
    socket->deleteLater();
  }
  void EvictQuietest() {
    QTcpSocket* quietest = nullptr;
    qint64 oldest = 0;
    for (auto it = lastActive_.cbegin(); it != lastActive_.cend(); ++it) {
      // The first entry seeds the search; ties keep whichever comes first in hash order.
      if (quietest == nullptr || it.value() < oldest) {
        quietest = it.key();
        oldest = it.value();
      }
    }
    if (quietest != nullptr) Drop(quietest);
  }

  const RemotePageLimits& limits_;
  QElapsedTimer clock_;
  QHash<QTcpSocket*, qint64> lastActive_;
};

RemotePageServer::RemotePageServer(QByteArray token, RemotePageLimits limits, QObject* parent)
    : QObject(parent),
      token_(std::move(token)),
      limits_(limits),
      http_(std::make_unique<Http>(*this)),
      limiters_(std::make_unique<Limiters>(limits_)) {}

RemotePageServer::~RemotePageServer() {
  // Closing the listeners stops new connections before the members, the HTTP server among them,
  // are destroyed.
  for (Listener* l : listeners_) l->close();
}

quint16 RemotePageServer::Listen(const QList<QHostAddress>& addresses, quint16 port) {
  for (const QHostAddress& address : addresses) {
    auto* listener = new Listener(limits_, this);
    listener->setMaxPendingConnections(1000);
    if (!listener->listen(address, port)) {
      delete listener;
      continue;
    }
    // With port 0 the first successful listen fixes the port and later addresses ask for that one,
    // e.g. 0 becomes 51234 for all; a failed address is skipped and the rest still try.
    port = listener->serverPort();
    listeners_.append(listener);
    http_->bind(listener);
  }
  return listeners_.isEmpty() ? 0 : port;
}

int RemotePageServer::OpenConnections() const {
  int open = 0;
  for (const Listener* l : listeners_) open += l->Open();
  return open;
}

void RemotePageServer::Queue(std::function<void()> work) {
  // The flag stays set until the work starts, so Handle refuses a second command in the meantime.
  workQueued_ = true;
  QTimer::singleShot(0, this, [this, work = std::move(work)] {
    workQueued_ = false;
    work();
  });
}

RemotePageServer::Answer RemotePageServer::Handle(const QByteArray& method, const QByteArray& path) {
  Answer a;
  const qint64 now = limiters_->clock.elapsed();
  // Checked before routing, so even forbidden or unknown requests spend a token: at the defaults
  // 80 may come at once, then 40 a second.
  if (!limiters_->requests.Allow(now)) {
    a.Code = Status::TooManyRequests;
    a.Body = "too many requests\n";
    return a;
  }
  const RemoteRoute route = RouteRemoteRequest(method, path, token_);
  switch (route.Kind) {
    case RemoteRouteKind::Forbidden:
      a.Code = Status::Forbidden;
      a.Body = "forbidden\n";
      return a;
    case RemoteRouteKind::NotFound:
      a.Code = Status::NotFound;
      a.Body = "not found\n";
      return a;
    case RemoteRouteKind::MethodNotAllowed:
      a.Code = Status::MethodNotAllowed;
      a.Body = "method not allowed\n";
      return a;
    case RemoteRouteKind::Page:
      a.Type = "text/html; charset=utf-8";
      a.Body = RemotePageHtml();
      return a;
    case RemoteRouteKind::State:
      a.Type = "application/json";
      // Before the first SetState this is an empty 200 body.
      a.Body = state_;
      return a;
    case RemoteRouteKind::Picture:
      if (picture_.isEmpty()) {
        a.Code = Status::NotFound;
        a.Body = "no picture\n";
        return a;
      }
      a.Type = "image/jpeg";
      a.Body = picture_;
      return a;
    case RemoteRouteKind::Command:
    case RemoteRouteKind::Volume:
      break;
  }
  // One command waits at most: a storm of presses does not pile up work for
  // the show, it is told to slow down.
  if (workQueued_ || !limiters_->commands.Allow(now)) {
    a.Code = Status::TooManyRequests;
    a.Body = "busy\n";
    return a;
  }
  if (route.Kind == RemoteRouteKind::Command) {
    const RemoteCommand command = route.Command;
    Queue([this, command] {
      // The callback is looked up when the work runs, so an unset one is skipped then.
      if (OnCommand) OnCommand(command);
    });
  } else {
    const int volume = route.Volume;
    Queue([this, volume] {
      if (OnVolume) OnVolume(volume);
    });
  }
  // No body is sent: the page's post() fetches the state itself afterwards.
  a.Code = Status::NoContent;
  return a;
}
