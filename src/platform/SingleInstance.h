#pragma once
// One running copy per program folder. The first copy holds a lock file in
// the folder (a copy that died leaves a lock that the next start sees is
// stale: its process is gone) and listens on a local socket named after the
// folder. A later start on the same folder finds the lock held, connects to
// that socket, hands over its command-line arguments and ends without
// writing anything; the running copy raises its window and acts on them.
// A folder that cannot hold a lock (a read-only medium) runs without one.
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
 public:
  enum class Outcome {
    First,       // this copy holds the folder and listens for later starts
    HandedOver,  // another copy runs on the folder: end now
    Unlocked,    // the folder cannot hold a lock: run without one
  };

  // programFolder with a trailing separator.
  explicit SingleInstance(const QString& programFolder);
  ~SingleInstance() override;

  Outcome Claim(const QStringList& arguments);

  // Called on the user-interface thread with the arguments of every later
  // start; starts that came before it is set are handed on when it is.
  void SetHandOver(std::function<void(const QStringList&)> handOver);

  // The lock file and the socket name for a program folder.
  static QString LockPath(const QString& programFolder);
  static QString ServerName(const QString& programFolder);

 private:
  bool Listen();
  bool SendTo(const QStringList& arguments);
  void OnConnection();
  void Deliver(const QStringList& arguments);

  QString serverName_;
  QLockFile lock_;
  QLocalServer* server_ = nullptr;
  std::function<void(const QStringList&)> handOver_;
  QList<QStringList> pending_;
};
