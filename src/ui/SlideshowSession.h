#pragma once
// Joins the slideshow engine to the windows: the display window, the main
// window's buttons, menus, option controls and lists, the display's context
// menu and its keys, the progress window and the mouse pointer. Holds no
// rules; every decision is the engine's.
#include <QObject>
#include <memory>

#include "engine/ScreenSaverFreedesktop.h"
#include "engine/SlideshowEngine.h"
#include "music/GstMusicPlayer.h"
#include "platform/QtTimer.h"
#include "platform/QtUiThreadPost.h"
#include "ui/MainWindowParts.h"
#include "ui/QtUserDialogs.h"

class QMenu;
class PreviewPane;
class SlideshowLibraryView;
class TfrmDisplay;

class SlideshowSession final : public QObject, private SlideShell {
 public:
  // view hears of changes the show makes to the options and the images;
  // the preview settles before a show starts.
  SlideshowSession(const MainWindowParts& parts, SlideshowLibraryView& view, PreviewPane& preview,
                   TfrmDisplay& display);
  ~SlideshowSession() override;

  SlideshowEngine& Engine() { return *engine_; }
  QMenu* ContextMenu() const { return contextMenu_; }

  void StartOrPause();
  // Plays folders instead of the slideshow's folder list (see the engine).
  void PlayFolders(const QStringList& folders);
  // The close sequence: a playing or paused slideshow stops.
  void StopIfRunning();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // SlideShell
  void GiveArrowKeysToVolume(bool toVolume) override;
  void SetPointerHidden(bool hidden) override;
  void TogglePointer() override { SetPointerHidden(!pointerHidden_); }
  bool NoSaver() const override;

  void ConnectCommands();
  void ApplyMenuState();

  MainWindowParts parts_;
  SlideshowLibraryView& view_;
  PreviewPane& preview_;
  TfrmDisplay& display_;
  QtUserDialogs dialogs_;
  QtTimerFactory timers_;
  QtUiThreadPost post_;
  ScreenSaverFreedesktop saver_;
  std::unique_ptr<GstMusicPlayer> player_;
  std::unique_ptr<ProgressWindow> progress_;
  std::unique_ptr<LoadingLabel> loading_;
  QMenu* contextMenu_;
  std::unique_ptr<SlideshowEngine> engine_;
  bool pointerHidden_ = false;
  quint64 lastClick_ = 0;
};
