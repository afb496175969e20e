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

  // From now on a signal answers open message boxes on the UI thread.
  void Watch(QWidget* window);
  // From now on a signal (also one that came before) runs window->close().
  // Call once start-up has finished, so the close sequence has something to save.
  void CloseWhenAsked();

 private:
  void OnSignalByte();
  void TryToClose();

  QWidget* window_ = nullptr;
  QTimer* retry_ = nullptr;
  QTimer* dismiss_ = nullptr;
  bool closed_ = false;
  bool mayClose_ = false;
  bool asked_ = false;
  QSocketNotifier* notifier_ = nullptr;
};
