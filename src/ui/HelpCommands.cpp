/*
 * Wires the Help menu's three items to this object, which is parented to the main window and keeps
 * its own copy of the window parts. The help and ReadMe items resolve the document's folder and
 * open the file through the replaceable desktop opener. The about item runs a modal version box,
 * made lazily or supplied through UseAboutBox, whose link opens the help page the same way.
 */
#include "ui/HelpCommands.h"

#include <QAction>
#include <QDesktopServices>
#include <QMainWindow>

#include "library/HelpDocuments.h"
#include "library/SlideshowLibrary.h"
#include "platform/ProgramFolder.h"
#include "ui/MainMenu.h"
#include "ui/QtUserDialogs.h"
#include "ui/TfrmAbout.h"

HelpCommands::HelpCommands(MainWindowParts parts) : QObject(&parts.Window), parts_(std::move(parts)) {
  // Default opener; tests may assign another at any time, since OpenDocument's lambda reads this
  // member only when it is called.
  OpenWithDesktop = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  const MainMenuActions& menu = parts_.Menu;
  for (QAction* item : {menu.mnHelpDoc, menu.mnReadMe, menu.mnAbout}) item->setEnabled(true);
  connect(menu.mnHelpDoc, &QAction::triggered, this, &HelpCommands::mnHelpDocClick);
  connect(menu.mnReadMe, &QAction::triggered, this, &HelpCommands::mnReadMeClick);
  connect(menu.mnAbout, &QAction::triggered, this, [this] { AboutBox()->exec(); });
}

void HelpCommands::UseAboutBox(TfrmAbout* about) {
  about_ = about;
  // A null box is accepted and leaves the lazy creation in AboutBox to make one on first use.
  if (about_) about_->OpenLink = [this] { mnHelpDocClick(); };
}

TfrmAbout* HelpCommands::AboutBox() {
  if (!about_) {
    about_ = new TfrmAbout(&parts_.Window);
    about_->OpenLink = [this] { mnHelpDocClick(); };
  }
  return about_;
}

// The documents lie beside the program, or where the package installed them.
QString HelpCommands::DocumentFolder(const QString& fileName) const {
  const QString path = ProgramDocumentPath(parts_.Library.ProgramFolder(), RunningExecutableFolder(), fileName);
  // Cuts the name off the resolved path, e.g. "/a/doc/help.html" with "help.html" (9 chars) keeps
  // the first 7 chars "/a/doc/"; this relies on the path ending with fileName.
  return path.left(path.size() - fileName.size());
}

void HelpCommands::mnHelpDocClick() { OpenDocument(kHelpFileName); }

void HelpCommands::mnReadMeClick() { OpenDocument(kReadMeFileName); }

void HelpCommands::OpenDocument(const QString& fileName) {
  OpenProgramDocument(DocumentFolder(fileName), fileName, parts_.Dialogs,
                      [this](const QString& path) { return OpenWithDesktop(QUrl::fromLocalFile(path)); });
}
