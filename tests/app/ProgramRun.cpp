/*
 * Runs copies of the built program for the end-to-end tests. The constructor copies the binary
 * found beside the test program into a folder, and Start launches it offscreen with stdout and
 * stderr merged. StopWith first polls /proc until the signal is caught, then sends it and waits
 * for a normal exit. PeakMemoryKiB reads the same status file. The destructor kills any run still
 * going.
 */
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>

// /proc/self/exe resolves to the test binary. Dropping its last path part and appending /brinmora
// gives the program built in the same folder.
QString BuiltProgramPath() {
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2) +
         QStringLiteral("/brinmora");
}

ProgramRun::ProgramRun(const QString& folder) : program_(folder + QStringLiteral("/brinmora")) {
  // The result of the copy is not checked. QFile::copy does not replace an existing file, so a
  // brinmora already in the folder is the one that runs.
  QFile::copy(BuiltProgramPath(), program_);
  QFile::setPermissions(program_, QFile::permissions(program_) | QFileDevice::ExeOwner);
}

ProgramRun::~ProgramRun() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

bool ProgramRun::Start(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(program_, arguments);
  return process_.waitForStarted(10000);
}

// The handlers are installed first thing in main; from then on a signal is
// kept until the window can close. /proc tells when that point is passed.
bool ProgramRun::WaitUntilSignalsAreCaught(int sig) {
  const QString status = QStringLiteral("/proc/%1/status").arg(process_.processId());
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    QFile file(status);
    if (file.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        // SigCgt is a hex mask with bit sig-1 set for each caught signal. For SIGTERM (15), the
        // mask must have bit 14 set, which is 0x4000.
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        if (ok && (mask & (1ULL << (sig - 1)))) return true;
      }
    }
    // A program that has already ended will never catch the signal, so the wait stops here instead
    // of running out the 20 s.
    if (process_.state() == QProcess::NotRunning) return false;
    QThread::msleep(20);
  }
  return false;
}

bool ProgramRun::StopWith(int sig) {
  if (!WaitUntilSignalsAreCaught(sig)) return false;
  ::kill(static_cast<pid_t>(process_.processId()), sig);
  if (!process_.waitForFinished(60000)) return false;
  // A program killed by the signal, rather than ending through its handler, reports CrashExit and
  // fails here.
  return process_.exitStatus() == QProcess::NormalExit;
}

qint64 ProgramRun::PeakMemoryKiB() const {
  QFile file(QStringLiteral("/proc/%1/status").arg(process_.processId()));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    // The line reads like "VmHWM:   12345 kB". After the label is cut and the blanks trimmed, the
    // first space-separated token is the number in KiB.
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}
