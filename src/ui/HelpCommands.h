#pragma once
// The Help menu of the main window: the help page and the ReadMe beside the
// program (or where the package installed them) and the version box, whose
// link opens the help page.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "ui/MainWindowParts.h"

class TfrmAbout;

class HelpCommands final : public QObject {
 public:
  // Enables the Help menu's items and connects them.
  explicit HelpCommands(MainWindowParts parts);

  // The version box the program made; without it one is made when first needed.
  void UseAboutBox(TfrmAbout* about);
  TfrmAbout* AboutBox();
  void mnHelpDocClick();
  void mnReadMeClick();
  // The folder holding the named document, with a trailing separator.
  QString DocumentFolder(const QString& fileName) const;

  // Opens a file or web address with the desktop; replaceable for tests.
  std::function<bool(const QUrl&)> OpenWithDesktop;

 private:
  void OpenDocument(const QString& fileName);

  MainWindowParts parts_;
  TfrmAbout* about_ = nullptr;
};
