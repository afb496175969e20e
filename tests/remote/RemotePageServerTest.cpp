/*
 * Runs a real RemotePageServer on a loopback port and talks to it with raw HTTP over QTcpSocket.
 * The tests check that only paths under the token reach the page, state, picture, command and
 * volume routes, and that floods, oversized bodies, silent sockets and surplus connections are cut
 * off while the server keeps answering. Start applies the fixture's limits and callbacks before
 * listening, so each test sets its limits first. Until spins the Qt event loop, which lets client
 * and server both progress in the one test thread.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "remote/RemotePageServer.h"
#include "remote/RemoteToken.h"

namespace {

// Runs the event loop until done() or the deadline.
bool Until(const std::function<bool()>& done, int ms = 5000) {
  // Each pass handles events for at most 20 ms, so the deadline is checked often; false means
  // done() never held in time.
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

struct PageServerFixture : ::testing::Test {
  // Each test gets a fresh token, so no request can reuse one from another test.
  QByteArray token = MakeRemoteToken();
  RemotePageLimits limits;
  std::unique_ptr<RemotePageServer> server;
  quint16 port = 0;
  QList<RemoteCommand> commands;
  QList<int> volumes;

  void Start() {
    server = std::make_unique<RemotePageServer>(token, limits);
    server->OnCommand = [this](RemoteCommand c) { commands << c; };
    server->OnVolume = [this](int v) { volumes << v; };
    server->SetState(R"({"state":"Playing"})");
    // Port 0 lets the system choose a free port; Listen returns the one it got, and 0 means it
    // could not listen.
    port = server->Listen({QHostAddress(QHostAddress::LocalHost)}, 0);
    // A failed assertion here leaves only Start, but the test is still marked failed.
    ASSERT_NE(port, 0);
  }

  // One request on a fresh connection; returns the whole answer.
  QByteArray Ask(const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // An empty answer stands for a connection that never came up.
    if (!Until([&] { return socket.state() == QAbstractSocket::ConnectedState; })) return {};
    socket.write(request);
    QByteArray answer;
    Until([&] {
      answer += socket.readAll();
      // The answer is complete once the headers have ended and, when a Content-Length is given,
      // that many body bytes follow; a close before the headers end also ends the wait.
      const int end = answer.indexOf("\r\n\r\n");
      if (end < 0) return socket.state() != QAbstractSocket::ConnectedState;
      const int lengthAt = answer.indexOf("Content-Length: ");
      if (lengthAt < 0) return true;
      // 16 is the length of "Content-Length: ". With headers ending at index 100 and a length of
      // 19, the loop waits for 100 + 4 + 19 = 123 bytes.
      const int length = answer.mid(lengthAt + 16, answer.indexOf("\r\n", lengthAt) - lengthAt - 16).toInt();
      return answer.size() >= end + 4 + length;
    });
    return answer;
  }
  // Each request carries the Host header that HTTP/1.1 needs, and Post declares an empty body.
  static QByteArray Get(const QByteArray& path) { return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n"; }
  static QByteArray Post(const QByteArray& path) {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
  }
};

TEST_F(PageServerFixture, ServesThePageStateAndPictureOnlyWithTheToken) {
  Start();
  const QByteArray page = Ask(Get("/" + token + "/"));
  EXPECT_TRUE(page.startsWith("HTTP/1.1 200")) << page.left(80).constData();
  EXPECT_TRUE(page.contains("text/html"));
  EXPECT_TRUE(page.contains("Referrer-Policy: no-referrer"));
  EXPECT_TRUE(page.contains("command/"));
  EXPECT_TRUE(Ask(Get("/" + token + "/state")).endsWith(R"({"state":"Playing"})"));
  // With no picture set the route gives 404; after SetPicture the same path, now with a query,
  // returns exactly those bytes.
  EXPECT_TRUE(Ask(Get("/" + token + "/picture.jpg")).startsWith("HTTP/1.1 404"));
  server->SetPicture("\xFF\xD8 jpeg");
  EXPECT_TRUE(Ask(Get("/" + token + "/picture.jpg?v=1")).endsWith("\xFF\xD8 jpeg"));

  // Bare paths, a different token and traversal before the token must all be refused as forbidden.
  for (const QByteArray& path : {QByteArray("/"), QByteArray("/state"), "/" + MakeRemoteToken() + "/",
                                 "/../" + token + "/", QByteArray("/etc/passwd")})
    EXPECT_TRUE(Ask(Get(path)).startsWith("HTTP/1.1 403")) << path.constData();
  // Traversal behind a valid token must not succeed, whatever refusal it gets.
  EXPECT_TRUE(Ask(Get("/" + token + "/../../etc/passwd")).left(12) != "HTTP/1.1 200");
  EXPECT_TRUE(Ask(Post("/" + token + "/")).startsWith("HTTP/1.1 405"));
  EXPECT_TRUE(Ask("DELETE /" + token + "/state HTTP/1.1\r\nHost: x\r\n\r\n").startsWith("HTTP/1.1 405"));
  EXPECT_TRUE(commands.isEmpty());
}

TEST_F(PageServerFixture, CommandsRunAfterTheirAnswerAndAWrongTokenDoesNothing) {
  Start();
  EXPECT_TRUE(Ask(Post("/" + MakeRemoteToken() + "/command/next")).startsWith("HTTP/1.1 403"));
  EXPECT_TRUE(Ask(Post("/command/next")).startsWith("HTTP/1.1 403"));
  // This lets any queued command run, so an empty list really shows that the refused requests did
  // nothing.
  QCoreApplication::processEvents();
  EXPECT_TRUE(commands.isEmpty());

  EXPECT_TRUE(Ask(Post("/" + token + "/command/next")).startsWith("HTTP/1.1 204"));
  // Commands run only after their 204 is sent, so the test waits for the callback instead of
  // checking at once.
  ASSERT_TRUE(Until([&] { return !commands.isEmpty(); }));
  EXPECT_EQ(commands, QList<RemoteCommand>{RemoteCommand::Next});
  EXPECT_TRUE(Ask(Post("/" + token + "/volume/35")).startsWith("HTTP/1.1 204"));
  ASSERT_TRUE(Until([&] { return !volumes.isEmpty(); }));
  EXPECT_EQ(volumes, QList<int>{35});
}

TEST_F(PageServerFixture, AnOversizedRequestLosesItsConnectionAndTheServerGoesOn) {
  Start();
  QTcpSocket socket;
  socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
  ASSERT_TRUE(Until([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  // The request declares a 10 MiB body (10485760 bytes); the test passes only if the server drops
  // the connection.
  socket.write("POST /" + token + "/command/next HTTP/1.1\r\nHost: x\r\nContent-Length: 10485760\r\n\r\n");
  const QByteArray chunk(64 * 1024, 'x');
  qint64 sent = 0;
  // Writes until the server closes the connection; it never reads 10 MB.
  EXPECT_TRUE(Until([&] {
    if (socket.state() != QAbstractSocket::ConnectedState) return true;
    // At most 256 KiB stays queued in the socket and writing stops at 10 MiB, so the loop does not
    // pile up memory while it waits for the close.
    if (socket.bytesToWrite() < 256 * 1024 && sent < 10 * 1024 * 1024) {
      socket.write(chunk);
      sent += chunk.size();
    }
    return false;
  }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(commands.isEmpty());
  EXPECT_TRUE(Ask(Get("/" + token + "/state")).startsWith("HTTP/1.1 200"));
}

TEST_F(PageServerFixture, ConnectionsBeyondTheLimitCloseTheQuietestAndTheServerGoesOn) {
  // With eight connections allowed, thirty-two of the forty must end up closed.
  limits.MaxConnections = 8;
  Start();
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  // Forty: within the kernel's queue of connections waiting to be taken, so
  // the count does not depend on its retry timing.
  for (int i = 0; i < 40; ++i) {
    sockets.push_back(std::make_unique<QTcpSocket>());
    sockets.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
  }
  // Each newcomer beyond eight pushes out the connection quiet longest.
  int closed = 0, connected = 0;
  EXPECT_TRUE(Until([&] {
    closed = connected = 0;
    for (auto& s : sockets) {
      closed += s->state() == QAbstractSocket::UnconnectedState;
      connected += s->state() == QAbstractSocket::ConnectedState;
    }
    return closed == 32;
  })) << closed << " closed, " << connected << " connected, " << server->OpenConnections() << " held";
  EXPECT_EQ(server->OpenConnections(), 8);
  // A request still gets through while the eight are held.
  EXPECT_TRUE(Ask(Get("/" + token + "/state")).startsWith("HTTP/1.1 200"));
  // Destroying the sockets closes them, and the server must then free every slot.
  sockets.clear();
  ASSERT_TRUE(Until([&] { return server->OpenConnections() == 0; }));
  EXPECT_TRUE(Ask(Get("/" + token + "/state")).startsWith("HTTP/1.1 200"));
}

TEST_F(PageServerFixture, ACommandStormIsToldToSlowDown) {
  // A bucket of three commands, refilled at one per second.
  limits.CommandsPerSecond = 1;
  limits.CommandBurst = 3;
  Start();
  int accepted = 0, refused = 0;
  for (int i = 0; i < 20; ++i) {
    const QByteArray answer = Ask(Post("/" + token + "/command/next"));
    accepted += answer.startsWith("HTTP/1.1 204");
    refused += answer.startsWith("HTTP/1.1 429");
  }
  EXPECT_EQ(accepted + refused, 20);
  // At most five: the burst of three plus whatever refills during twenty round trips.
  EXPECT_LE(accepted, 5);
  // A 50 ms spin lets the queued commands run, so the count matches the accepted answers exactly.
  Until([] { return false; }, 50);
  EXPECT_EQ(commands.size(), accepted);
  EXPECT_TRUE(Ask(Get("/" + token + "/state")).startsWith("HTTP/1.1 200"));
}

TEST_F(PageServerFixture, AConnectionThatSaysNothingIsClosed) {
  // A partial request line followed by silence must be closed after about 200 ms; the 3 s deadline
  // leaves room.
  limits.IdleMilliseconds = 200;
  Start();
  QTcpSocket socket;
  socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
  ASSERT_TRUE(Until([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  socket.write("GET /");  // and then silence
  EXPECT_TRUE(Until([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
}

}  // namespace
