/*
 * Builds the main window and ties it to the slideshow library. The constructor lays out the
 * preview, the basic and fold-out detail option groups and the status bar. It connects the option
 * controls so that edits flow into the library's options, and it hands the window's parts to
 * separate command objects. Start-up runs later through StartUpSequence, which also makes the
 * window the library's view. The slideshow session and remote control exist only after
 * DisplayWindowCreated supplies the display. While showingOptions_ is true, controls being filled
 * from the options write nothing back.
 */
#include "ui/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/SlideshowEngine.h"
#include "filters/FilterTables.h"
#include "library/LibraryTexts.h"
#include "library/OptionsReset.h"
#include "library/WindowPlacement.h"
#include "platform/ProgramFolder.h"
#include "ui/ColourEditorPanel.h"
#include "ui/CdMakingUi.h"
#include "ui/EntryListView.h"
#include "ui/FileDrops.h"
#include "ui/HelpCommands.h"
#include "ui/ImportListCommand.h"
#include "ui/LibraryTabs.h"
#include "ui/NamedControlsAccessible.h"
#include "ui/OptionBinding.h"
#include "ui/PreviewPane.h"
#include "ui/ProgramIcon.h"
#include "ui/RemoteControlInstaller.h"
#include "ui/SlideshowSession.h"
#include "ui/TfrmDisplay.h"
#include "ui/VideoExportCommand.h"
#include "ui/WindowCloseSequence.h"

namespace {

// The lists are 17 pixels shorter in CD-making mode, where ApplyRunMode shows a hint label with
// each list.
constexpr int kListHeightNormal = 248;
constexpr int kListHeightCdMaking = 231;

// Drops one trailing slash but keeps a lone root slash: "/opt/app/" becomes "/opt/app", while "/"
// stays as it is.
QString WithoutTrailingSeparator(QString folder) {
  if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : TfrmMain(RunningProgramFolder(), parent) {}

// library_ is constructed with dialogs_, so dialogs_ must be declared before library_ for it to be
// built first.
TfrmMain::TfrmMain(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(this),
      library_(programFolder, dialogs_),
      displayActions_(new DisplayMenuActions(this)) {
  // Before the first drop-down exists: a screen reader may ask at once.
  InstallNamedControlsAccessible();
  setObjectName(QStringLiteral("frmMain"));
  setWindowIcon(ProgramIcon());
  setWindowTitle(CaptionBase(RunMode::Normal));

  menu_ = BuildMainMenu(this);
  // Comes after BuildMainMenu because Parts() hands over menu_.
  InstallVideoExportCommand(Parts());

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("pnlMain"));
  grpBasic_ = BuildBasicOptions(options_, central);
  grpDetail_ = BuildDetailOptions(options_, tabs_, central);

  btnSlide_ = new QPushButton(QStringLiteral("スライドショー再生"), central);
  btnSlide_->setObjectName(QStringLiteral("btnSlide"));
  // Stays disabled until DisplayWindowCreated enables it and connects it. btnReset_ stays disabled
  // until ConnectControls does the same for it.
  btnSlide_->setEnabled(false);
  btnSlide_->setMinimumHeight(28);
  btnOption_ = new QPushButton(QStringLiteral("▼ 詳細オプション"), central);
  btnOption_->setObjectName(QStringLiteral("btnOption"));
  btnReset_ = new QPushButton(QStringLiteral("オプションのリセット"), central);
  btnReset_->setObjectName(QStringLiteral("btnReset"));
  btnReset_->setEnabled(false);

  auto* right = new QVBoxLayout;
  right->addWidget(grpBasic_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnSlide_, 1);
  buttons->addWidget(btnOption_);
  buttons->addWidget(btnReset_);
  right->addLayout(buttons);

  auto* top = new QHBoxLayout;
  preview_ = new PreviewPane(library_, options_, dialogs_, [this] { return IsSlideshowIdle(); }, central);
  top->addWidget(preview_, 0, Qt::AlignTop);
  top->addLayout(right, 1);

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(6, 6, 6, 4);
  layout->addLayout(top);
  layout->addWidget(grpDetail_);
  setCentralWidget(central);
  // The window always takes the size its contents ask for, so folding the
  // detail group in and out resizes it.
  this->layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Folding the detail group in and out changes only the height: the window
  // is as wide as the widest of the two states from the start.
  central->setMinimumWidth(central->sizeHint().width());

  statusPanel_ = new QLabel(this);
  statusPanel_->setObjectName(QStringLiteral("StatusBar1Panel0"));
  statusPanel_->setToolTipDuration(5000);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setToolTipDuration(5000);
  statusBar()->addWidget(statusPanel_, 1);
  // A right click on the status bar opens a one-item menu that opens the program folder.
  auto* statusMenu = new QMenu(this);
  statusMenu->setObjectName(QStringLiteral("PopupStatus"));
  pmnOpenExeDir_ = statusMenu->addAction(QStringLiteral("プログラムの場所を開く(&O)"));
  pmnOpenExeDir_->setObjectName(QStringLiteral("pmnOpenExeDir"));
  statusBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(statusBar(), &QWidget::customContextMenuRequested, this,
          [this, statusMenu](const QPoint& at) { statusMenu->popup(statusBar()->mapToGlobal(at)); });

  // The controls are filled before ConnectControls runs, so no signal fires and nothing is written
  // back while they are filled.
  ShowOptions(options_, library_.Options());
  ShowAppOptions(options_, context_.Settings);
  ConnectControls();
  InstallCommands();
}

// The window's commands, each given the parts of the window it works on. The
// slideshow's commands join when the display window exists
// (DisplayWindowCreated).
void TfrmMain::InstallCommands() {
  // libraryTabs_ must exist before ImportListCommand and CdMakingUi, which are given its editor
  // and the tabs themselves.
  help_ = new HelpCommands(Parts());
  libraryTabs_ = new LibraryTabs(Parts(), *this, *preview_);
  importList_ = new ImportListCommand(Parts(), *this, libraryTabs_->Editor());
  cdMaking_ = new CdMakingUi(Parts(), *this, *libraryTabs_);
  new FileDrops(*this, *libraryTabs_);
  // session_ is null until the display window exists, so the close callback then does nothing.
  closeSequence_ = std::make_unique<WindowCloseSequence>(Parts(), *cdMaking_, [this] {
    if (!session_) return;
    session_->StopIfRunning();
    // The volume the keys (or a remote control) left is the one kept.
    context_.Settings.WMPVol = session_->Engine().Music().BgmVolume();
  });
}

TfrmMain::~TfrmMain() {
  // The list commands go before the controls they watch; the slideshow and
  // then the preview with its decoding worker before the library they read.
  delete libraryTabs_;
  // StartUpSequence made this window the library's view. Clearing it stops the library calling
  // back into a window that is being destroyed.
  library_.SetView(nullptr);
  session_.reset();
  delete preview_;
}

// Besides references to the shared state, the parts carry CollectControls as a callback, so a
// command can push the controls' current values into the options and settings.
MainWindowParts TfrmMain::Parts() {
  return MainWindowParts{*this, library_, dialogs_, context_, options_, tabs_, menu_, *displayActions_,
                         [this] { CollectControls(); }};
}

void TfrmMain::ConnectControls() {
  OptionControls& c = options_;
  // sync copies all the controls into the library's options. syncAndRules also reapplies which
  // controls are enabled, for the two drop-downs whose value affects that, except while options
  // are being shown.
  auto sync = [this] { SyncOptionsFromControls(); };
  auto syncAndRules = [this] {
    SyncOptionsFromControls();
    if (!showingOptions_) ApplyOptionControlStates(options_);
  };
  for (QSpinBox* spin : {c.udInterval, c.udLimitNum, c.udChangeNum, c.udPhotoLongSize})
    connect(spin, &QSpinBox::valueChanged, this, sync);
  for (QComboBox* combo : {c.cbUnit, c.cbDir, c.cbBGM, c.cbFilter, c.cbTransition, c.cbIncrease,
                           c.cbIncFrame, c.cbArtSize, c.cbArtEffect, c.cbSelectGName,
                           c.cbGGroupPos, c.cbTitleTag, c.cbKenBurns})
    connect(combo, &QComboBox::currentIndexChanged, this, sync);
  connect(c.cbImg, &QComboBox::currentIndexChanged, this, syncAndRules);
  connect(c.cbChangeTiming, &QComboBox::currentIndexChanged, this, syncAndRules);
  // Unlike the other controls, this one reapplies the enable rules only after SetReady(true).
  connect(c.chkUseLimit, &QCheckBox::toggled, this, [this] {
    SyncOptionsFromControls();
    if (ready_ && !showingOptions_) ApplyOptionControlStates(options_);
  });
  for (QCheckBox* box : {c.chkUseLabel, c.chkUseBGM, c.chkIncRotate, c.chkSlideName, c.chkGName,
                         c.chkNum, c.chkDate, c.chkBGMName, c.chkState, c.chkArt, c.chkClock,
                         c.chkExif, c.chkGuide, c.chkPortraitPair, c.chkBackdrop})
    connect(box, &QCheckBox::toggled, this, sync);
  for (QListWidget* list : {c.clbFilter, c.clbTransition, c.clbIncrease})
    connect(list, &QListWidget::itemChanged, this, sync);
  connect(c.edtArtName, &QLineEdit::textChanged, this, sync);
  connect(c.cbColor, &QComboBox::currentIndexChanged, this, [this] { ShowSelectedColour(options_); });
  // These four controls belong to the program's settings, not to the slideshow's options, so they
  // go to context_.Settings.
  connect(c.chkAutoStart, &QCheckBox::toggled, this,
          [this] { CollectAppOptions(options_, context_.Settings); });
  connect(c.chkNoSaver, &QCheckBox::toggled, this,
          [this] { CollectAppOptions(options_, context_.Settings); });
  connect(c.chkRemotePage, &QCheckBox::toggled, this,
          [this] { CollectAppOptions(options_, context_.Settings); });
  connect(c.udRemotePort, &QSpinBox::valueChanged, this,
          [this] { CollectAppOptions(options_, context_.Settings); });

  // A check mark set in a list view is a change of the working copy.
  connect(tabs_.lvDirList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    const int row = tabs_.lvDirList->indexOfTopLevelItem(item);
    // Rows outside the library's folder list are ignored.
    if (row >= 0 && row < library_.Folders().size())
      library_.Folders()[row].IsChecked = item->checkState(0) == Qt::Checked;
  });
  connect(tabs_.lvBGMList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    const int row = tabs_.lvBGMList->indexOfTopLevelItem(item);
    if (row >= 0 && row < library_.Bgms().size())
      library_.Bgms()[row].IsChecked = item->checkState(0) == Qt::Checked;
  });

  connect(btnOption_, &QPushButton::clicked, this, &TfrmMain::ToggleDetailOptions);
  connect(menu_.mnOption, &QAction::triggered, this, &TfrmMain::ToggleDetailOptions);
  connect(menu_.mnExit, &QAction::triggered, this, &TfrmMain::close);
  connect(displayActions_->pmnExit, &QAction::triggered, this, &TfrmMain::close);
  // Opens the program folder in the desktop's file browser, without the trailing slash.
  auto openProgramFolder = [this] {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(WithoutTrailingSeparator(library_.ProgramFolder())));
  };
  connect(menu_.OpenExePlace, &QAction::triggered, this, openProgramFolder);
  connect(pmnOpenExeDir_, &QAction::triggered, this, openProgramFolder);
  // Rebuilt each time the Tools menu opens, so it reflects the current run mode and the list of
  // recent work folders.
  connect(menu_.Tool1, &QMenu::aboutToShow, this, &TfrmMain::RebuildRecentWorkMenu);

  // Reset is enabled only here, once the controls it resets are connected.
  colourPanel_ = new ColourEditorPanel(options_, this, [this] { ApplyColours(); });
  btnReset_->setEnabled(true);
  menu_.mnReset->setEnabled(true);
  connect(btnReset_, &QPushButton::clicked, this, &TfrmMain::btnResetClick);
  connect(menu_.mnReset, &QAction::triggered, this, &TfrmMain::btnResetClick);

  // While a slideshow plays the selector shows the drawn filter; the
  // preview follows only the user's choice while idle.
  connect(c.cbFilter, &QComboBox::currentIndexChanged, this, [this] {
    if (!showingOptions_ && IsSlideshowIdle()) preview_->Refresh();
  });
}

// Collects both the slideshow options and the program settings from the controls.
void TfrmMain::CollectControls() {
  SyncOptionsFromControls();
  CollectAppOptions(options_, context_.Settings);
}

void TfrmMain::SyncOptionsFromControls() {
  // While ShowOptions fills the controls, their signals would otherwise write half-filled values
  // back.
  if (showingOptions_) return;
  CollectOptions(options_, library_.Options());
}

void TfrmMain::RebuildRecentWorkMenu() {
  // In CD-making mode the make-CD menu is hidden and the parent program's item is shown. The
  // recent work menu appears only when there are recent work folders.
  const bool cdMaking = context_.RunMode.Mode == RunMode::CdMaking;
  menu_.mnCDMake->menuAction()->setVisible(!cdMaking);
  menu_.mnParentExe->setVisible(cdMaking);
  cdMaking_->FillRecentWorkMenu(menu_.mnCDEdit);
  menu_.mnCDEdit->menuAction()->setVisible(!context_.Settings.RecentWorkFolders.isEmpty());
}

// ---- start-up ---------------------------------------------------------------

void TfrmMain::StartUpSequence(const QStringList& arguments) {
  // A picture the preview cannot read must not hold up a show that starts
  // or plays, nor a start that plays unattended (/autostart, AutoStart);
  // otherwise its box waits for OK as any other.
  // The command line is read here already: the preview may report while
  // the start-up sequence still runs.
  const bool playAtStart = ParseCommandLine(arguments).AutoStart;
  // The rule is a callback that is asked again at each error, so it sees the current settings and
  // play state. playAtStart covers the time before RunStartUpSequence has filled context_.
  dialogs_.SetImageErrorsWithoutWaiting([this, playAtStart] {
    return playAtStart || ShouldAutoStart(context_.Settings, context_.Arguments, context_.RunMode.Mode) ||
           (session_ && session_->Engine().Control().State() != PlayState::Idle);
  });
  // The view is set before the sequence runs, so changes the library reports during start-up reach
  // this window.
  library_.SetView(this);
  // When the sequence returns, its result replaces context_ as a whole.
  context_ = RunStartUpSequence(*this, library_, arguments);
  closeSequence_->StartUpDone();
}

void TfrmMain::CreateWorkingObjects() {
  // Both tabs are hidden at first.
  tabs_.PageControl1->setTabVisible(tabs_.PageControl1->indexOf(tabs_.TabRegular), false);
  tabs_.PageControl1->setTabVisible(tabs_.PageControl1->indexOf(tabs_.TabCDMake), false);
}

void TfrmMain::SetReady(bool ready) { ready_ = ready; }

// Only four fields are copied, so the Catalog filled by ApplyCatalog is left as it is.
void TfrmMain::ApplyRunMode(const StartUpContext& context) {
  context_.ProgramFolder = context.ProgramFolder;
  context_.RunMode = context.RunMode;
  context_.Settings = context.Settings;
  context_.Arguments = context.Arguments;
  ShowAppOptions(options_, context_.Settings);

  const RunMode mode = context.RunMode.Mode;
  setWindowTitle(CaptionBase(mode));
  const bool cdPlay = mode == RunMode::CdPlay;
  const bool cdMaking = mode == RunMode::CdMaking;
  menu_.mnImportList->setVisible(!cdPlay);
  menu_.Tool1->menuAction()->setVisible(!cdPlay);
  const int listHeight = cdMaking ? kListHeightCdMaking : kListHeightNormal;
  tabs_.lvDirList->setFixedHeight(listHeight);
  tabs_.lvBGMList->setFixedHeight(listHeight);
  tabs_.lblDirHint->setVisible(cdMaking);
  tabs_.lblBGMHint->setVisible(cdMaking);
  // The artwork file name cannot be edited in CD play mode.
  options_.edtArtName->setEnabled(!cdPlay);
  cdMaking_->ApplyRunMode(mode);
  RebuildRecentWorkMenu();
}

void TfrmMain::ArrangeOptionsPage() {
  tabs_.PageControl1->setCurrentWidget(tabs_.TabSlideShow);
  SizeEntryListColumns(tabs_.lvDirList);
  SizeEntryListColumns(tabs_.lvBGMList);
  // The shortcuts carry their keys from creation; the arrow keys start with
  // the hidden list-navigation items because no slideshow runs yet.
  menu_.SetArrowKeysActive(true);
  // The volume keys of the display menu start inactive.
  displayActions_->SetVolumeKeysActive(false);
}

void TfrmMain::BuildFilterTables() { ::BuildFilterTables(); }

// The detail group is folded in first, and activate and adjustSize apply the smaller size at once,
// so frameGeometry reads the collapsed size. CD-making mode places the window at the monitor's
// top-left corner; other modes centre it. Example: a 1920x1080 monitor at (0, 0) and an 800x600
// frame give (560, 240).
void TfrmMain::CollapseAndPlace(RunMode mode) {
  grpDetail_->hide();
  btnOption_->setText(QStringLiteral("▼ 詳細オプション"));
  menu_.mnOption->setChecked(false);
  layout()->activate();
  adjustSize();
  QScreen* monitor = screen();
  if (!monitor) return;
  const QRect area = monitor->geometry();
  const QSize size = frameGeometry().size();
  if (mode == RunMode::CdMaking)
    move(area.topLeft());
  else
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

// The panel shows the shortened status text, and the full path appears as a tooltip on both the
// panel and the bar.
void TfrmMain::ShowProgramFolder(const QString& programFolderWithoutSeparator) {
  statusPanel_->setText(ProgramFolderStatusText(programFolderWithoutSeparator));
  statusPanel_->setToolTip(programFolderWithoutSeparator);
  statusBar()->setToolTip(programFolderWithoutSeparator);
}

void TfrmMain::ApplyCatalog(const CatalogFill& catalog) {
  // Stored so that later commands can read the catalog flags.
  context_.Catalog = catalog;
  tabs_.PageControl1->setTabVisible(tabs_.PageControl1->indexOf(tabs_.TabSlideShow),
                                    !catalog.HideSlideshowTab);
  for (QPushButton* button : tabs_.SlideshowButtons) button->setVisible(!catalog.HideSlideshowButtons);
}

// Everything the slideshow needs is created here, because the session needs the display. The music
// player then receives any path that PrepareMusicPlayer kept while no session existed.
void TfrmMain::DisplayWindowCreated(TfrmDisplay* display) {
  display_ = display;
  library_.DisplayWindowCreated(context_.Settings.Ver);
  session_ = std::make_unique<SlideshowSession>(Parts(), *this, *preview_, *display);
  InstallRemoteControl(Parts(), *session_, *display);
  PrepareMusicPlayer(pendingHandOver_);
  pendingHandOver_.clear();
  // The button and the File menu's item start the same command once the
  // display window exists to play in.
  btnSlide_->setEnabled(true);
  menu_.mnSlide->setEnabled(true);
  connect(btnSlide_, &QPushButton::clicked, this, &TfrmMain::StartOrPause);
  // Folders given on the command line take priority over auto-start; at most one of the two runs.
  if (ShouldPlayCommandLineFolders(context_.Arguments, context_.RunMode.Mode))
    session_->PlayFolders(context_.Arguments.PlayFolders);
  else if (ShouldAutoStart(context_.Settings, context_.Arguments, context_.RunMode.Mode))
    StartOrPause();
}

// Handles the arguments of another launch. The window is always brought forward, but playing
// starts only for an auto-start request, only from idle, once a session exists, not while closing
// and not in CD-making mode.
void TfrmMain::HandOver(const QStringList& arguments) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  const CommandLine line = ParseCommandLine(arguments);
  if (!line.AutoStart || !session_ || closeSequence_->IsClosing() || context_.RunMode.Mode == RunMode::CdMaking)
    return;
  if (session_->Engine().Control().State() != PlayState::Idle) return;
  if (line.HasSlideshowName) {
    const int row = static_cast<int>(library_.Catalog().indexOf(line.SlideshowName));
    if (row < 0) return;  // not a slideshow of this library
    if (libraryTabs_) libraryTabs_->Manager().SwitchTo(row);
    // A named slideshow must be in the catalog, and playing starts only if the switch actually
    // made it the current one.
    if (library_.CurrentName() != line.SlideshowName) return;
  }
  StartOrPause();
}

void TfrmMain::StartOrPause() {
  // Does nothing before the display window exists.
  if (session_) session_->StartOrPause();
}

// ---- fold-out -----------------------------------------------------------------

bool TfrmMain::IsDetailOptionsShown() const { return grpDetail_->isVisibleTo(this); }

// Folding out focuses the list of the shown tab. Pending events run before KeepBottomOnScreen
// moves the now-taller window up if its bottom has gone below the work area.
void TfrmMain::ToggleDetailOptions() {
  const bool show = !IsDetailOptionsShown();
  grpDetail_->setVisible(show);
  btnOption_->setText(show ? QStringLiteral("▲ 詳細オプション") : QStringLiteral("▼ 詳細オプション"));
  menu_.mnOption->setChecked(show);
  if (show) FocusActiveListTab();
  dialogs_.ProcessPendingMessages();
  KeepBottomOnScreen();
}

// The list of the shown list tab takes the keyboard focus.
void TfrmMain::FocusActiveListTab() {
  QWidget* page = tabs_.PageControl1->currentWidget();
  if (page == tabs_.TabDir) tabs_.lvDirList->setFocus();
  else if (page == tabs_.TabBGM) tabs_.lvBGMList->setFocus();
}

// Hidden windows are left alone. Only the vertical position changes, by the difference between the
// current top and the top that TopKeepingBottomAboveWorkArea returns.
void TfrmMain::KeepBottomOnScreen() {
  layout()->activate();
  QScreen* monitor = screen();
  if (!monitor || !isVisible()) return;
  const QRect frame = frameGeometry();
  const int top = TopKeepingBottomAboveWorkArea(frame, monitor->availableGeometry());
  if (top != frame.y()) move(x(), y() + (top - frame.y()));
}

// ---- what the library shows ---------------------------------------------------

void TfrmMain::SetCaption(const QString& caption) { setWindowTitle(caption); }

void TfrmMain::SetCurrentSlideshowLabel(const QString& text) {
  tabs_.lblCurrentSlideShow->setText(text);
}

void TfrmMain::OptionsChanged() {
  // A slideshow was (re)loaded: the colour clipboard and undo start afresh.
  if (colourPanel_) colourPanel_->Editor().Forget();
  ShowOptionsInControls();
}

void TfrmMain::ShowOptionsInControls() {
  // The flag makes SyncOptionsFromControls and the enable-rule handlers skip the signals that
  // filling the controls emits.
  showingOptions_ = true;
  ShowOptions(options_, library_.Options());
  showingOptions_ = false;
  preview_->ShowBackground();
}

void TfrmMain::ApplyColours() {
  // Synced first, so the colours taken from options_ are the controls' latest values.
  SyncOptionsFromControls();
  if (display_) display_->ApplyColours(options_.BkColor, options_.Colours);
  preview_->ShowBackground();
}

void TfrmMain::btnResetClick() {
  // Synced first, so the reset starts from the current values. The callback shows the reset values
  // and passes the stored volume and interval to a session, when one exists.
  SyncOptionsFromControls();
  ResetAllOptions(library_, context_.Settings, dialogs_, [this] {
    ShowOptionsInControls();
    ShowAppOptions(options_, context_.Settings);
    if (display_) display_->ApplyColours(options_.BkColor, options_.Colours);
    if (session_) {
      session_->Engine().Music().ApplyStoredVolume(context_.Settings.WMPVol);
      session_->Engine().Control().OnIntervalChanged();
    }
  });
}

void TfrmMain::FolderListChanged() {
  // Both lists are refilled with the library's current entry marked.
  FillEntryListView(tabs_.lvDirList, library_.Folders(), library_.CurrentFolderIndex());
}

void TfrmMain::BgmListChanged() {
  FillEntryListView(tabs_.lvBGMList, library_.Bgms(), library_.CurrentBgmIndex());
}

void TfrmMain::CatalogChanged() {
  QListWidget* list = tabs_.lbSlideShow;
  // Signals are blocked, so clearing and refilling the list does not look like the user picking a
  // slideshow. An index out of range, such as -1, leaves no row selected.
  const QSignalBlocker blocker(list);
  list->clear();
  list->addItems(library_.Catalog());
  const int index = library_.CatalogIndex();
  if (index >= 0 && index < list->count()) list->setCurrentRow(index);
}

void TfrmMain::CurrentFolderImagesChanged() { preview_->ShowCurrentFolderImages(); }

void TfrmMain::ShowStartHint(const QString& text) { preview_->ShowStartHint(text); }

void TfrmMain::HideStartHint() { preview_->HideStartHint(); }

void TfrmMain::DisplayColoursChanged() {
  // Only the colours are copied into the panel state; the other options are left as they are.
  options_.BkColor = library_.Options().BkColor;
  options_.Colours = library_.Options().Colours;
  ShowSelectedColour(options_);
  preview_->ShowBackground();
}

// Null until the display window has been created.
SlideshowEngine* TfrmMain::Engine() { return session_ ? &session_->Engine() : nullptr; }

void TfrmMain::ResetPlayState() {
  if (!session_) return;
  session_->Engine().Music().ResetPlayState();
  session_->Engine().Show().ResetPrefetch();
}

// The library passes an empty path when music is off or the file is gone.
void TfrmMain::PrepareMusicPlayer(const QString& lastPlayBgm) {
  // With no session yet, the path is kept for DisplayWindowCreated; a later call before then
  // replaces it.
  if (!session_) {
    pendingHandOver_ = lastPlayBgm;
    return;
  }
  BgmController& music = session_->Engine().Music();
  music.SetUseBgm(library_.Options().UseBGM);
  music.HandOverLastPlayedBgm(lastPlayBgm);
}

// ---- dialogs ---------------------------------------------------------------------

void TfrmMain::UseDialogs(TfrmAbout* about, TfrmImport* import) {
  help_->UseAboutBox(about);
  importList_->UseDialog(import);
}

// ---- preview ---------------------------------------------------------------------

bool TfrmMain::IsSlideshowIdle() {
  // True when there is no session yet.
  SlideshowEngine* engine = Engine();
  return !engine || engine->Control().State() == PlayState::Idle;
}

void TfrmMain::ResetPreviewPageJump() { preview_->ResetPageJump(); }

bool TfrmMain::IsDisplayShowing() const { return display_ && display_->isVisible(); }

// ---- close ----------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event) {
  // The close sequence decides whether the window may close now; otherwise the close is ignored.
  if (closeSequence_->MayClose())
    event->accept();
  else
    event->ignore();
}
