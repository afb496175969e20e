#include "ui/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/TerminationRequest.h"

namespace {

int g_signalSockets[2] = {-1, -1};

// A program that has not ended this long after the first signal (its
// user-interface thread blocked in a file system that stopped answering)
// ends anyway through SIGALRM's default action. Every stored file is replaced
// whole, so what was saved by then is complete and the rest keeps its old state.
constexpr unsigned kLastResortSeconds = 30;

void OnTerminationSignal(int) {
  if (!TerminationRequestedFlag().exchange(true)) ::alarm(kLastResortSeconds);
  const char byte = 1;
  // Only async-signal-safe calls here; a full socket already carries a request.
  [[maybe_unused]] ssize_t written = ::write(g_signalSockets[0], &byte, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kRetryMs = 100;

// Answers every open message box or dialog as if Esc had been pressed (the
// "no" of a question), so the code that opened it goes on
// and the close can run. True when there was one.
bool DismissModalWindows() {
  bool dismissed = false;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog == nullptr || !dialog->isVisible()) continue;
    if (!dialog->isModal() && !dialog->testAttribute(Qt::WA_ShowModal) && dialog->windowModality() == Qt::NonModal)
      continue;
    dialog->reject();
    dismissed = true;
  }
  return dismissed;
}

}  // namespace

bool TerminationSignals::InstallHandlers() {
  if (g_signalSockets[0] >= 0) return true;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets) != 0) {
    g_signalSockets[0] = g_signalSockets[1] = -1;
    return false;
  }
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
  return true;
}

TerminationSignals::~TerminationSignals() {
  delete notifier_;
}

void TerminationSignals::Watch(QWidget* window) {
  if (g_signalSockets[1] < 0 || notifier_) return;
  window_ = window;
  notifier_ = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::OnSignalByte);
}

void TerminationSignals::OnSignalByte() {
  char buffer[64];
  while (::read(g_signalSockets[1], buffer, sizeof buffer) > 0) {
  }
  if (!window_ || asked_) return;
  asked_ = true;
  // The close may be refused for a moment (a copy stopping at its next
  // file): it is tried again until the window has gone, then the event loop
  // is ended even if another window (a progress window) is still up. Boxes
  // are dismissed by a timer of their own, which also runs while the close
  // itself is under way (a timer never fires inside its own handler), so a
  // box the close opens is answered too.
  dismiss_ = new QTimer(this);
  dismiss_->setInterval(kRetryMs);
  connect(dismiss_, &QTimer::timeout, this, [] { DismissModalWindows(); });
  dismiss_->start();
  if (mayClose_) CloseWhenAsked();
}

void TerminationSignals::CloseWhenAsked() {
  mayClose_ = true;
  if (!asked_ || retry_) return;
  retry_ = new QTimer(this);
  retry_->setInterval(kRetryMs);
  connect(retry_, &QTimer::timeout, this, &TerminationSignals::TryToClose);
  retry_->start();
}

void TerminationSignals::TryToClose() {
  // The code that opened a box runs on once its loop has ended; the close
  // waits for the next try, so it never runs underneath that code.
  if (DismissModalWindows()) return;
  if (!closed_) closed_ = window_->close();
  if (closed_) {
    // Boxes are still answered: code that ran on under a dismissed box (a
    // show starting up) may open another before the process ends.
    retry_->stop();
    QCoreApplication::quit();
  }
}
