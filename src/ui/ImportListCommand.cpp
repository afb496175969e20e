/*
 * Connects the list import dialog to the main window. The File menu's import item and, when
 * present, the slideshow tab's second button both run the dialog modally. The dialog is either
 * supplied through UseDialog or made on first use, and in both cases is attached with hooks that
 * switch to a list tab, tell the library view a list changed or was emptied, and ask the list
 * editor to remove duplicates from the folder or music list.
 */
#include "ui/ImportListCommand.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

#include "engine/StartUp.h"
#include "library/LibraryTexts.h"
#include "library/ListEditor.h"
#include "library/SlideshowLibraryView.h"
#include "ui/MainMenu.h"
#include "ui/OptionsPanel.h"
#include "ui/QtUserDialogs.h"
#include "ui/TfrmImport.h"

ImportListCommand::ImportListCommand(MainWindowParts parts, SlideshowLibraryView& view, ListEditor& editor)
    : QObject(&parts.Window), parts_(std::move(parts)), view_(view), editor_(editor) {
  parts_.Menu.mnImportList->setEnabled(true);
  connect(parts_.Menu.mnImportList, &QAction::triggered, this, [this] { Dialog()->exec(); });
  // Index 1 is the import button; with fewer buttons only the menu item opens the dialog.
  if (parts_.Tabs.SlideshowButtons.size() > 1) {
    QPushButton* btnImportSlideShow = parts_.Tabs.SlideshowButtons[1];
    btnImportSlideShow->setEnabled(true);
    connect(btnImportSlideShow, &QPushButton::clicked, this, [this] { Dialog()->exec(); });
  }
}

void ImportListCommand::UseDialog(TfrmImport* import) {
  import_ = import;
  if (import_) Attach();
}

TfrmImport* ImportListCommand::Dialog() {
  if (!import_) {
    import_ = new TfrmImport(&parts_.Window);
    Attach();
  }
  return import_;
}

void ImportListCommand::Attach() {
  const DetailTabs& tabs = parts_.Tabs;
  ImportHooks hooks;
  // The hooks capture parts_.Tabs by reference, which stays valid as long as this object owns
  // parts_.
  hooks.ShowFolderTab = [&tabs] { tabs.PageControl1->setCurrentWidget(tabs.TabDir); };
  hooks.ShowBgmTab = [&tabs] { tabs.PageControl1->setCurrentWidget(tabs.TabBGM); };
  hooks.FolderListChanged = [this] { view_.FolderListChanged(); };
  hooks.BgmListChanged = [this] { view_.BgmListChanged(); };
  // An emptied folder list puts the start hint back in the view.
  hooks.FolderListEmptied = [this] { view_.ShowStartHint(kStartHintText); };
  hooks.RemoveFolderDuplicates = [this] { editor_.RemoveDuplicates(ListKind::Folders); };
  hooks.RemoveBgmDuplicates = [this] { editor_.RemoveDuplicates(ListKind::Music); };
  // Each call attaches again, so UseDialog given the same dialog twice hands it a second set of
  // hooks.
  import_->Attach(parts_.Library, parts_.Context.Settings, parts_.Dialogs, std::move(hooks));
}
