#pragma once
// SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in a terminal)
// close the main window the ordinary way, so everything is saved, in every
// state: open message boxes are dismissed, work that processes messages
// (a data-folder copy) sees TerminationRequested and stops at its next file,
// and the close asks nothing. The signal handler only sets that flag and
// writes a byte into a socket pair; the event loop reads it.
#include <QObject>

class QSocketNotifier;
class QTimer;
class QWidget;

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; call first thing in main. A signal that arrives
  // before Watch waits in the socket pair until the window can close.
  static bool InstallHandlers();

  TerminationSignals() = default;
  ~TerminationSignals() override;

  // From now on a signal runs window->close() on the UI thread. Call once
  // start-up has finished, so the close sequence has something to save.
  void Watch(QWidget* window);
  // True once a signal has closed the window.
  bool Closed() const { return closed_; }

 private:
  void OnSignalByte();
  void TryToClose();

  QWidget* window_ = nullptr;
  QTimer* retry_ = nullptr;
  QTimer* dismiss_ = nullptr;
  bool closed_ = false;
  QSocketNotifier* notifier_ = nullptr;
};
