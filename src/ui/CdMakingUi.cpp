/*
 * Connects the main window's CD-making menu items and list context-menu items to the cdmaking and
 * data-folder routines. The three dialogs are made on first use unless the program entry hands
 * them in through UseDialogs. Making a work folder runs the work dialog modally, with a callback
 * that creates the folder and starts the program copy there. The class also answers the finish
 * routine's CdFinishDialogs calls through the close and check dialogs.
 */
#include "ui/CdMakingUi.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTreeWidget>

#include "cdmaking/CdMakingTexts.h"
#include "cdmaking/WorkFolder.h"
#include "engine/StartUp.h"
#include "library/AppSettings.h"
#include "library/SlideshowLibrary.h"
#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "ui/EntryListView.h"
#include "ui/LibraryTabs.h"
#include "ui/MainMenu.h"
#include "ui/OptionsPanel.h"
#include "ui/ProgressWindowPort.h"
#include "ui/QtShellLauncher.h"
#include "ui/QtUserDialogs.h"
#include "ui/TfrmCDMakeCheck.h"
#include "ui/TfrmCDMakeClose.h"
#include "ui/TfrmWork.h"

namespace {

// The running program's file name, used to locate the program copy inside a work folder.
QString RunningProgramFileName() { return NamePart(QCoreApplication::applicationFilePath()); }

// BRINMORA_CD_BUNDLE=0 makes CD folders without the carried runtime (they
// then play only where the program's libraries are installed).
bool CarriesRuntimeOnCd() { return qEnvironmentVariable("BRINMORA_CD_BUNDLE") != QStringLiteral("0"); }

}  // namespace

// The object is parented to the main window, so Qt deletes it with the window; shell_ points at
// the owned launcher until UseShell replaces it. commands_ receives progress_.get(), which is
// valid because progress_ is declared, and so constructed, before commands_.
CdMakingUi::CdMakingUi(const MainWindowParts& parts, SlideshowLibraryView& view, LibraryTabs& listTabs)
    : QObject(&parts.Window),
      parts_(parts),
      ownShell_(std::make_unique<QtShellLauncher>()),
      shell_(ownShell_.get()),
      progress_(std::make_unique<ProgressWindowPort>(nullptr, &parts.Window)),
      commands_(std::make_unique<DataFolderCommands>(parts.Library, parts.Dialogs, &view, progress_.get())) {
  const MainMenuActions& menu = parts.Menu;
  for (QAction* action : {menu.mnMakeWorkDir, menu.mnParentExe, menu.CD1, menu.mnCDMakeClose})
    action->setEnabled(true);
  connect(menu.mnMakeWorkDir, &QAction::triggered, this, &CdMakingUi::mnMakeWorkDirClick);
  connect(menu.mnParentExe, &QAction::triggered, this, &CdMakingUi::mnParentExeClick);
  connect(menu.CD1, &QAction::triggered, this, &CdMakingUi::CD1Click);
  connect(menu.mnCDMakeClose, &QAction::triggered, this, &CdMakingUi::mnCDMakeCloseClick);

  // The copy and delete items of the lists' context menu run the data-folder
  // commands on the list the menu was opened on.
  LibraryTabs* tabs = &listTabs;
  // The list is looked up when the item fires, from the kind the menu was opened on, so one
  // connection serves both lists.
  connect(tabs->ContextMenu().pmnCopyDataDir, &QAction::triggered, this, [this, tabs] {
    QTreeWidget* list = ListOfKind(tabs->MenuKind());
    commands_->CopyToDataFolder(KindOf(list), ReadEntryListSelection(list));
  });
  connect(tabs->ContextMenu().pmnDelDataDir, &QAction::triggered, this, [this, tabs] {
    QTreeWidget* list = ListOfKind(tabs->MenuKind());
    commands_->DeleteFromDataFolder(KindOf(list), ReadEntryListSelection(list));
  });
}

CdMakingUi::~CdMakingUi() = default;

void CdMakingUi::UseDialogs(TfrmWork* work, TfrmCDMakeClose* close, TfrmCDMakeCheck* check) {
  work_ = work;
  close_ = close;
  check_ = check;
}

TfrmWork* CdMakingUi::WorkDialog() {
  // Created on first use with the main window as parent, so Qt deletes it along with that window.
  if (!work_) work_ = new TfrmWork(&parts_.Window);
  return work_;
}

TfrmCDMakeClose* CdMakingUi::CloseDialog() {
  if (!close_) close_ = new TfrmCDMakeClose(&parts_.Window);
  return close_;
}

TfrmCDMakeCheck* CdMakingUi::CheckDialog() {
  if (!check_) check_ = new TfrmCDMakeCheck(&parts_.Window);
  return check_;
}

void CdMakingUi::ApplyRunMode(RunMode mode) {
  // CD play turns the context menu off on both lists; every other mode asks for the custom menu.
  const Qt::ContextMenuPolicy policy = mode == RunMode::CdPlay ? Qt::NoContextMenu : Qt::CustomContextMenu;
  parts_.Tabs.lvDirList->setContextMenuPolicy(policy);
  parts_.Tabs.lvBGMList->setContextMenuPolicy(policy);
}

void CdMakingUi::FillRecentWorkMenu(QMenu* menu) {
  menu->clear();
  // At most kRecentWorkFolderKeys folders are listed, and each item's lambda holds its own copy of
  // its folder name.
  for (const QString& folder : parts_.Context.Settings.RecentWorkFolders.mid(0, kRecentWorkFolderKeys)) {
    QAction* item = menu->addAction(folder);
    connect(item, &QAction::triggered, this, [this, folder] { OpenRecentWorkFolder(folder); });
  }
}

// ---- the work folder ------------------------------------------------------------

void CdMakingUi::mnMakeWorkDirClick() {
  TfrmWork* dialog = WorkDialog();
  dialog->Prepare(parts_.Library.Catalog(), parts_.Library.CurrentName());
  // Cleared so that a folder made in an earlier run of the dialog cannot count as made in this
  // one.
  createdWorkFolder_.clear();
  bool started = false;
  // The callback captures started by reference, which is valid only while exec runs. It is reset
  // right after exec, so the dialog keeps no reference into this stack frame.
  dialog->OnMakeWorkDir = [this, &started](const WorkFolderRequest& request) {
    if (!MakeWorkDir(request)) return false;
    started = shell_->StartProgram(WorkCopyProgramPath(createdWorkFolder_, RunningProgramFileName()));
    return true;
  };
  const bool accepted = dialog->exec() == QDialog::Accepted;
  dialog->OnMakeWorkDir = nullptr;
  // Nothing is recorded when the dialog is cancelled or when no folder was made.
  if (!accepted || createdWorkFolder_.isEmpty()) return;
  AppSettings& settings = parts_.Context.Settings;
  settings.RecentWorkFolders = InsertRecentWorkFolder(settings.RecentWorkFolders, createdWorkFolder_);
  // A copy that did not start leaves this program open; the work folder
  // stays in the list for "CDの編集".
  if (started) parts_.Window.close();
}

bool CdMakingUi::MakeWorkDir(const WorkFolderRequest& request) {
  SlideshowLibrary& library = parts_.Library;
  WorkFolderSource source;
  source.ProgramFolder = library.ProgramFolder();
  source.ProgramFilePath = QCoreApplication::applicationFilePath();
  source.CompanionPath = [&library](const QString& fileName) {
    return ProgramDocumentPath(library.ProgramFolder(), RunningExecutableFolder(), fileName);
  };
  // Without the carried runtime, neither the progress port nor the bundle list is set on the
  // source.
  if (CarriesRuntimeOnCd()) {
    source.Progress = progress_.get();
    source.BundleFiles = [this] {
      return GatherCdBundle(QCoreApplication::applicationFilePath(),
                            [this] { parts_.Dialogs.ProcessPendingMessages(); });
    };
  }
  // Handed to CreateWorkFolder. The controls are collected into the slideshow before it is saved,
  // and the settings get the current version and the last slideshow name before they are written.
  source.SaveCurrentSlideshowAndSettings = [this, &library] {
    parts_.CollectControls();
    library.SaveSlideshow();
    AppSettings& settings = parts_.Context.Settings;
    settings.Ver = kCurrentSettingsVersion;
    if (library.HasCurrentSlideshow()) settings.LastSlideShowName = library.CurrentName();
    WriteAppSettings(library.ProgramFolder(), settings, parts_.Dialogs);
  };
  QString folder;
  const WorkFolderOutcome outcome = CreateWorkFolder(request, source, parts_.Dialogs, &folder);
  // When the folder already exists, focus goes back to the name field so another name can be
  // typed.
  if (outcome == WorkFolderOutcome::FolderExists) WorkDialog()->FocusName();
  if (outcome != WorkFolderOutcome::Created) return false;
  parts_.Dialogs.ShowInformation(kWorkCreatedText);
  createdWorkFolder_ = folder;
  return true;
}

void CdMakingUi::OpenRecentWorkFolder(const QString& folder) {
  if (OpenWorkFolder(folder, RunningProgramFileName(), parts_.Dialogs, *shell_)) parts_.Window.close();
}

void CdMakingUi::mnParentExeClick() {
  if (SwitchToParent(parts_.Context.RunMode.ParentName, parts_.Dialogs, *shell_)) parts_.Window.close();
}

// ---- finishing --------------------------------------------------------------------

void CdMakingUi::CD1Click() { CheckCdLists(parts_.Library, parts_.Dialogs, *this); }

// The menu item only shows the question; its answer is not used here.
void CdMakingUi::mnCDMakeCloseClick() { CloseDialog()->Ask(); }

// The global FinishCdMaking is called with :: so that the call does not resolve to this member of
// the same name.
bool CdMakingUi::FinishCdMaking() { return ::FinishCdMaking(parts_.Library, parts_.Dialogs, *this, *shell_); }

CdEndChoice CdMakingUi::AskEndOfWork() { return CloseDialog()->Ask(); }

void CdMakingUi::ShowListReport(const QStringList& report) { CheckDialog()->ShowReport(report); }

// ---- the list context menu ------------------------------------------------------------

QTreeWidget* CdMakingUi::ListOfKind(ListKind kind) const {
  // Any kind other than Folders maps to the music list.
  return kind == ListKind::Folders ? parts_.Tabs.lvDirList : parts_.Tabs.lvBGMList;
}

DataListKind CdMakingUi::KindOf(const QTreeWidget* list) const {
  // Any list other than the music list, null included, counts as the folders list.
  return list == parts_.Tabs.lvBGMList ? DataListKind::Music : DataListKind::Folders;
}
