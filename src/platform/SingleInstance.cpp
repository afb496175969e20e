#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

#include "platform/FileNameBytes.h"

namespace {
// How long a later start keeps trying to reach the first copy, which may
// still be starting (its socket not yet open) when the second one comes.
constexpr int kHandOverMs = 5000;
constexpr int kStepMs = 500;
const char kAcknowledge = '1';
}  // namespace

QString SingleInstance::LockPath(const QString& programFolder) {
  return programFolder + QStringLiteral(".brinmora.lock");
}

QString SingleInstance::ServerName(const QString& programFolder) {
  // The folder's real path, so two ways of naming it meet on one socket.
  QByteArray folder = EncodeFileName(programFolder);
  if (char* real = ::realpath(folder.constData(), nullptr)) {
    folder = real;
    ::free(real);
  }
  const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(20);
  return QStringLiteral("brinmora-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::SingleInstance(const QString& programFolder)
    : serverName_(ServerName(programFolder)), lock_(LockPath(programFolder)) {
  // A lock is stale only when its process is gone, however long it is held.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  lock_.unlock();
}

SingleInstance::Outcome SingleInstance::Claim(const QStringList& arguments) {
  const QDeadlineTimer deadline(kHandOverMs);
  for (;;) {
    if (lock_.tryLock(0)) {
      Listen();
      return Outcome::First;
    }
    if (lock_.error() != QLockFile::LockFailedError) return Outcome::Unlocked;
    if (SendTo(arguments)) return Outcome::HandedOver;
    // The first copy is starting or ending; once the bound has passed, this
    // copy ends rather than run beside it.
    if (deadline.hasExpired()) return Outcome::HandedOver;
    QThread::msleep(100);
  }
}

bool SingleInstance::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a copy that died would refuse the listen.
  QLocalServer::removeServer(serverName_);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
  return server_->listen(serverName_);
}

bool SingleInstance::SendTo(const QStringList& arguments) {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kStepMs)) return false;
  QByteArray message;
  {
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
  }
  QDataStream toSocket(&socket);
  toSocket << message;
  if (!socket.waitForBytesWritten(kStepMs)) return false;
  // The first copy answers once it has the whole message.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kHandOverMs)) return false;
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kAcknowledge;
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      QDataStream in(socket);
      in.startTransaction();
      QByteArray message;
      in >> message;
      if (!in.commitTransaction()) return;  // more to come
      QStringList arguments;
      QDataStream read(message);
      read >> arguments;
      socket->write(&kAcknowledge, 1);
      socket->flush();
      socket->disconnectFromServer();
      Deliver(arguments);
    });
  }
}

void SingleInstance::Deliver(const QStringList& arguments) {
  if (handOver_) handOver_(arguments);
  else pending_.append(arguments);
}

void SingleInstance::SetHandOver(std::function<void(const QStringList&)> handOver) {
  handOver_ = std::move(handOver);
  const QList<QStringList> pending = std::move(pending_);
  pending_.clear();
  for (const QStringList& arguments : pending) Deliver(arguments);
}
