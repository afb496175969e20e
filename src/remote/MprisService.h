#pragma once
// The program on the session bus as org.mpris.MediaPlayer2.brinmora, the
// name desktop "now playing" widgets, media keys handled by the desktop and
// phone apps (KDE Connect, GSConnect) look for. Its methods run the
// show's key commands; Refresh() compares the values with those last
// announced and sends PropertiesChanged for the ones that differ.
#include <QObject>
#include <QVariantMap>

#include "remote/RemoteShow.h"

class MprisService final : public QObject {
 public:
  explicit MprisService(RemoteShow& show, QObject* parent = nullptr);
  ~MprisService() override;

  // Registers the object and the name; false when the bus or the name is
  // not to be had (another copy of the program holds it).
  bool Register();
  void Refresh();

  RemoteShow& Show() { return show_; }
  QVariantMap PlayerProperties() const;

 private:
  RemoteShow& show_;
  QVariantMap announced_;
  bool registered_ = false;
};
