#pragma once
// The screen saver switch of the desktop session, on the session bus:
// org.freedesktop.ScreenSaver where the desktop offers it (KDE, GNOME, Xfce),
// otherwise the desktop portal's Inhibit with the idle flag (wlroots
// compositors such as sway with xdg-desktop-portal-wlr, sandboxed installs).
// Without a bus or without either service nothing happens and the slideshow
// plays on.
#include <QString>
#include <cstdint>

#include "engine/ScreenSaver.h"

class ScreenSaverFreedesktop final : public ScreenSaver {
 public:
  // Which service holds the screen saver off now.
  enum class Path { None, ScreenSaver, Portal };

  bool Inhibit() override;
  void UnInhibit() override;
  Path Held() const { return held_; }

 private:
  bool InhibitWithScreenSaver();
  bool InhibitWithPortal();

  Path held_ = Path::None;
  std::uint32_t cookie_ = 0;  // org.freedesktop.ScreenSaver's
  QString request_;           // the portal's request object, closed to release
};
