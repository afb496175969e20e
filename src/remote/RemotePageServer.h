#pragma once
// The phone page's HTTP server. It runs in the user-interface thread's event
// loop, so every answer is O(1): the page is a constant, the state and the
// picture are bytes handed in beforehand, and a command is queued to run
// after its answer went out. It refuses (403) any request without the
// token, answers only the addresses of RemoteRoute, and bounds what a
// client can cost: connections at once, bytes of a request, idle time and
// requests per second.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "remote/RemoteCommand.h"

struct RemotePageLimits {
  int MaxConnections = 16;
  qint64 MaxRequestBytes = 16 * 1024;  // a request line, headers and body
  int IdleMilliseconds = 30000;        // a connection that sends nothing is closed
  double RequestsPerSecond = 40;
  int RequestBurst = 80;
  double CommandsPerSecond = 8;
  int CommandBurst = 16;
};

class RemotePageServer final : public QObject {
 public:
  RemotePageServer(QByteArray token, RemotePageLimits limits = {}, QObject* parent = nullptr);
  ~RemotePageServer() override;

  // Listens on every address on one port (0: the system picks one free
  // port, which the other addresses then share). Returns the port, or 0
  // when no address could be listened on.
  quint16 Listen(const QList<QHostAddress>& addresses, quint16 port);
  const QByteArray& Token() const { return token_; }

  // What "state" answers (JSON) and what "picture.jpg" answers (JPEG).
  void SetState(const QByteArray& json) { state_ = json; }
  void SetPicture(const QByteArray& jpeg) { picture_ = jpeg; }

  // Run from the event loop after the answer was written.
  std::function<void(RemoteCommand)> OnCommand;
  std::function<void(int)> OnVolume;

  int OpenConnections() const;

 private:
  class Http;
  class Listener;
  struct Answer;
  Answer Handle(const QByteArray& method, const QByteArray& path);
  void Queue(std::function<void()> work);

  QByteArray token_;
  RemotePageLimits limits_;
  QByteArray state_;
  QByteArray picture_;
  std::unique_ptr<Http> http_;
  QList<Listener*> listeners_;
  struct Limiters;
  std::unique_ptr<Limiters> limiters_;
  bool workQueued_ = false;
};
