#pragma once
// The main window: menus, the option groups, the preview, the slideshow,
// folder and BGM lists and the status bar. It owns the library (the current
// slideshow and the slideshow list) and the settings for the whole process,
// builds the window, installs its commands (each its own part, handed the
// window's parts they work on) and runs the start-up steps that concern the
// window. Core makes every decision.
#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "engine/StartUp.h"
#include "library/SlideshowLibrary.h"
#include "library/SlideshowLibraryView.h"
#include "ui/DisplayMenuActions.h"
#include "ui/ListTabsWindow.h"
#include "ui/MainMenu.h"
#include "ui/MainWindowParts.h"
#include "ui/OptionControls.h"
#include "ui/OptionsPanel.h"
#include "ui/QtUserDialogs.h"

class CdMakingUi;
class ColourEditorPanel;
class HelpCommands;
class ImportListCommand;
class LibraryTabs;
class PreviewPane;
class QGroupBox;
class QLabel;
class QPushButton;
class SlideshowEngine;
class SlideshowSession;
class TfrmAbout;
class TfrmDisplay;
class TfrmImport;
class WindowCloseSequence;

class TfrmMain : public QMainWindow,
                 public StartUpWindow,
                 public SlideshowLibraryView,
                 public ListTabsWindow {
  Q_OBJECT
 public:
  explicit TfrmMain(QWidget* parent = nullptr);
  // A main window whose files lie below programFolder instead of beside the
  // running program (tests run a whole library in a folder of their own).
  explicit TfrmMain(const QString& programFolder, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Steps 1-14 of the main window's creation (arguments without the program).
  void StartUpSequence(const QStringList& arguments);
  // The display window exists: apply its colours, then start the slideshow
  // when "/autostart" or the AutoStart setting asks for it.
  void DisplayWindowCreated(TfrmDisplay* display);
  // A later start of the program on the same folder: the window comes to
  // the front and "/autostart [name]" loads that slideshow and starts it,
  // unless a slideshow is already running.
  void HandOver(const QStringList& arguments);

  // ListTabsWindow: folds the detail options out or in; the display window
  // is on screen.
  void ToggleDetailOptions() override;
  bool IsDetailOptionsShown() const override;
  bool IsDisplayShowing() const override;

  // The installed parts.
  LibraryTabs* LibraryTabCommands() const { return libraryTabs_; }
  CdMakingUi& CdMaking() { return *cdMaking_; }
  HelpCommands& Help() { return *help_; }
  ImportListCommand& ImportList() { return *importList_; }
  PreviewPane& ImagePreview() { return *preview_; }
  ColourEditorPanel* ColourPanel() const { return colourPanel_; }

  OptionControls& Controls() { return options_; }
  const DetailTabs& Tabs() const { return tabs_; }
  const MainMenuActions& Menu() const { return menu_; }
  MainMenuActions& Menu() { return menu_; }
  DisplayMenuActions* DisplayActions() const { return displayActions_; }
  SlideshowLibrary& Library() { return library_; }
  const StartUpContext& Context() const { return context_; }
  AppSettings& Settings() { return context_.Settings; }
  UserDialogs& Dialogs() { return dialogs_; }
  // The option controls and the application options into the stores.
  void CollectControls();
  QLabel* StatusPanel() const { return statusPanel_; }

  // StartUpWindow
  void CreateWorkingObjects() override;
  void SetReady(bool ready) override;
  void ApplyRunMode(const StartUpContext& context) override;
  void ArrangeOptionsPage() override;
  void BuildFilterTables() override;
  void CollapseAndPlace(RunMode mode) override;
  void ShowProgramFolder(const QString& programFolderWithoutSeparator) override;
  void ApplyCatalog(const CatalogFill& catalog) override;

  // SlideshowLibraryView
  void SetCaption(const QString& caption) override;
  void SetCurrentSlideshowLabel(const QString& text) override;
  void OptionsChanged() override;
  void FolderListChanged() override;
  void BgmListChanged() override;
  void CatalogChanged() override;
  void CurrentFolderImagesChanged() override;
  void ShowStartHint(const QString& text) override;
  void HideStartHint() override;
  void DisplayColoursChanged() override;
  void ResetPlayState() override;
  void PrepareMusicPlayer(const QString& lastPlayBgm) override;
  void ResetPreviewPageJump() override;

  // "オプションのリセット": asks, then every option back to its default.
  void btnResetClick();

  // The version box and the import dialog the program made; without them
  // the window makes its own when first needed.
  void UseDialogs(TfrmAbout* about, TfrmImport* import);

  // The slideshow engine, once the display window exists.
  SlideshowEngine* Engine();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // What the installed commands work on.
  MainWindowParts Parts();
  void ConnectControls();
  void InstallCommands();
  void SyncOptionsFromControls();
  void ShowOptionsInControls();
  // The colours of the options panel reach the slideshow, the display
  // window and the preview background.
  void ApplyColours();
  bool IsSlideshowIdle();
  void RebuildRecentWorkMenu();
  void KeepBottomOnScreen();
  void FocusActiveListTab();
  // The start command of a later slideshow engine; autostart lands here.
  void StartOrPause();

  QtUserDialogs dialogs_;
  SlideshowLibrary library_;
  StartUpContext context_;
  OptionControls options_;
  DetailTabs tabs_{};
  MainMenuActions menu_{};
  DisplayMenuActions* displayActions_;
  CdMakingUi* cdMaking_ = nullptr;
  LibraryTabs* libraryTabs_ = nullptr;
  HelpCommands* help_ = nullptr;
  ImportListCommand* importList_ = nullptr;

  QGroupBox* grpBasic_ = nullptr;
  QGroupBox* grpDetail_ = nullptr;
  QPushButton* btnSlide_ = nullptr;
  QPushButton* btnOption_ = nullptr;
  QPushButton* btnReset_ = nullptr;
  PreviewPane* preview_ = nullptr;
  ColourEditorPanel* colourPanel_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  QAction* pmnOpenExeDir_ = nullptr;

  bool ready_ = false;
  bool showingOptions_ = false;
  TfrmDisplay* display_ = nullptr;
  // The slideshow engine and its wiring, from the display window's creation on.
  std::unique_ptr<SlideshowSession> session_;
  std::unique_ptr<WindowCloseSequence> closeSequence_;
  // The music file a load handed over before the player existed (start-up
  // loads the last slideshow before the display window and its player).
  QString pendingHandOver_;
};
