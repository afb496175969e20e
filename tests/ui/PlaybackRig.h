#pragma once
// The real display window and the real slideshow engine on a temporary
// program folder with one slideshow over its folder "pics", with quiet
// stand-ins for the message boxes, the shell and the loading label.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include "engine/SlideshowEngine.h"
#include "library/SlideshowLibrary.h"
#include "support/FakeMusicPlayer.h"
#include "support/ManualTimer.h"
#include "ui/TfrmDisplay.h"

class QuietDialogs final : public UserDialogs {
 public:
  void ShowInformation(const QString& t) override { messages << t; }
  void ShowError(const QString& t) override { messages << t; }
  bool AskYesNo(const QString&) override { return true; }
  void ProcessPendingMessages() override { QApplication::processEvents(); }
  QStringList messages;
};

class NoShell final : public SlideShell {
 public:
  void GiveArrowKeysToVolume(bool v) override { arrowsToVolume = v; }
  void SetPointerHidden(bool h) override { pointerHidden = h; }
  void TogglePointer() override { pointerHidden = !pointerHidden; }
  bool NoSaver() const override { return false; }
  bool arrowsToVolume = false, pointerHidden = false;
};

class NoLoading final : public LoadingLabel {
 public:
  QString Text() const override { return text; }
  void SetText(const QString& t) override { text = t; }
  void Enlarge(int, int) override {}
  void CentreOnMonitor() override {}
  void Show() override {}
  void Hide() override {}
  QString text;
};

// The test program's main makes the QApplication the windows need.
// A temporary program folder with one slideshow over "pics" (300 x 100
// pictures of the given colours), and the real display and engine on it.
// Saves a 2400 x 1800 patterned photo, larger than the rig's screen, so a
// moving slide's framings can zoom into it.
inline bool SaveZoomablePhoto(const QString& path) {
  QImage photo(2400, 1800, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x / 7 + y / 5) % 256));
  return photo.save(path);
}

struct PlaybackRig {
  explicit PlaybackRig(const QList<QPair<QString, QColor>>& pictures) {
    const QString folder = program.filePath("pics");
    QDir().mkpath(folder);
    for (const auto& [file, colour] : pictures) {
      QImage img(300, 100, QImage::Format_RGB32);
      img.fill(colour);
      saved = saved && img.save(folder + "/" + file, nullptr, 100);
    }
    library.LoadSlideshow(QString());
    library.Folders() = {ListEntry{true, "pics", program.path()}};
    SlideshowOptions& o = library.Options();
    o.ImgEffect = 0;
    o.SlideEffect = 0;
    o.UseBGM = false;
    w.Surface = &display;
    w.Display = &display;
    w.Boxes = &display;
    w.Measure = &display;
    w.Loading = &loading;
    w.Shell = &shell;
    w.Dialogs = &dialogs;
    w.Timers = &timers;
    w.Pacing = &clock;
    w.MonitorSize = [this] { return display.MonitorSize(); };
    w.MonitorPixels = [this] { return display.MonitorPixels(); };
  }
  // The engine, made once the options and window hooks are set.
  SlideshowEngine& Engine() {
    if (!engine) engine = std::make_unique<SlideshowEngine>(library, player, w);
    return *engine;
  }
  ManualTimer& SlideTimer() { return *timers.timers.back(); }
  QString Messages() const { return dialogs.messages.join("\n"); }

  QTemporaryDir program;
  bool saved = program.isValid();
  QuietDialogs dialogs;
  SlideshowLibrary library{program.path() + "/", dialogs};
  TfrmDisplay display;
  FakeMusicPlayer player;
  NoShell shell;
  NoLoading loading;
  ManualTimerFactory timers;
  StillClock clock;
  SlideshowWindows w;
  std::unique_ptr<SlideshowEngine> engine;
};
