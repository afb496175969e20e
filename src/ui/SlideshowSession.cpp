/*
 * Builds the slideshow engine and ties it to the windows. The constructor first creates the music
 * player with its failure reports, the progress window and the loading-label adapter. It then
 * fills SlideshowWindows, with the display window serving several roles and lambdas for monitor
 * data, list selection, the effect boxes and preview refresh, and hands that to the new engine.
 * Next it builds the display's context menu and connects the menu actions and option controls to
 * engine calls. An application-wide event filter reports clicks in the main window to the engine,
 * and the destructor removes that filter and shows the pointer again.
 */
#include "ui/SlideshowSession.h"

#include "ui/MenuKeyNames.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>

#include "engine/StartUp.h"
#include "library/SlideshowLibrary.h"
#include "library/SlideshowLibraryView.h"
#include "music/MusicFailureReport.h"
#include "ui/DisplayMenuActions.h"
#include "ui/MainMenu.h"
#include "ui/MenuKeyNames.h"
#include "ui/OptionsPanel.h"
#include "ui/PreviewPane.h"
#include "ui/QtProgressWindow.h"
#include "ui/TfrmDisplay.h"

namespace {

// The display's loading label, as the all-images reshuffle drives it.
class LoadingAdapter final : public LoadingLabel {
 public:
  // Every call acts on the display window's loading label, which the adapter finds again on each
  // call.
  explicit LoadingAdapter(TfrmDisplay& display) : display_(display) {}
  QString Text() const override { return display_.LoadingLabel()->text(); }
  void SetText(const QString& text) override { display_.LoadingLabel()->setText(text); }
  // The new size is the size hint plus the deltas, not the current size plus the deltas, so
  // repeated calls do not add up. For example, a hint of 100×20 with Enlarge(10, 4) gives 110×24.
  void Enlarge(int dw, int dh) override {
    QLabel* l = display_.LoadingLabel();
    l->resize(l->sizeHint().width() + dw, l->sizeHint().height() + dh);
  }
  // Uses the label's current size and integer division. On a 1920×1080 monitor a 200×40 label
  // moves to (860, 520).
  void CentreOnMonitor() override {
    QLabel* l = display_.LoadingLabel();
    const QSize m = display_.MonitorSize();
    l->move((m.width() - l->width()) / 2, (m.height() - l->height()) / 2);
  }
  void Show() override {
    display_.LoadingLabel()->show();
    display_.LoadingLabel()->raise();
    // repaint() paints at once, so the label shows even if the UI thread stays busy and does not
    // return to the event loop.
    display_.LoadingLabel()->repaint();
  }
  void Hide() override { display_.LoadingLabel()->hide(); }

 private:
  TfrmDisplay& display_;
};

// Returns the top-level indices of the selected items in ascending order, whatever order they were
// selected in. The list is empty when nothing is selected.
QList<int> SelectedRows(QTreeWidget* list) {
  QList<int> rows;
  for (QTreeWidgetItem* item : list->selectedItems()) rows << list->indexOfTopLevelItem(item);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A row that does not exist (topLevelItem returns null) leaves the current selection untouched.
void SelectOnly(QTreeWidget* list, int row) {
  QTreeWidgetItem* item = list->topLevelItem(row);
  if (item == nullptr) return;
  list->clearSelection();
  item->setSelected(true);
  list->setCurrentItem(item);
  list->scrollToItem(item);
}

}  // namespace

SlideshowSession::SlideshowSession(const MainWindowParts& parts, SlideshowLibraryView& view, PreviewPane& preview,
                                   TfrmDisplay& display)
    : QObject(&parts.Window),
      parts_(parts),
      view_(view),
      preview_(preview),
      display_(display),
      dialogs_(&parts.Window) {
  // Playback failures and a missing audio output are reported through dialogs_, which is parented
  // to the main window.
  player_ = std::make_unique<GstMusicPlayer>(
      [this](const QString& path, const QString& detail) { ReportMusicFailure(dialogs_, path, detail); });
  player_->SetNoOutputHandler([this](const QString& detail) { ReportNoAudioOutput(dialogs_, detail); });
  progress_ = std::make_unique<QtProgressWindow>(&parts.Window);
  loading_ = std::make_unique<LoadingAdapter>(display);
  display_.SetMainWindow(&parts.Window);
  // Image errors, by contrast, open over the display window.
  dialogs_.SetImageErrorParent(&display);

  SlideshowWindows w;
  // The display window fills the surface, motion, display, boxes, measuring and artwork roles.
  w.Surface = &display;
  w.Motion = &display;
  w.Display = &display;
  w.Boxes = &display;
  w.Measure = &display;
  w.Loading = loading_.get();
  w.Progress = progress_.get();
  w.Shell = this;
  w.Dialogs = &dialogs_;
  w.Timers = &timers_;
  w.Pacing = &SystemClock();
  w.Saver = &saver_;
  w.Post = &post_;
  w.Artwork = &display;
  // These lambdas read the display each time they are called, so a change of monitor is picked up.
  w.MonitorSize = [this] { return display_.MonitorSize(); };
  w.MonitorPixels = [this] { return display_.MonitorPixels(); };
  w.RefreshRate = [this] {
    const QScreen* screen = display_.DisplayScreen();
    // With no screen the refresh rate is reported as 0.0.
    return screen ? screen->refreshRate() : 0.0;
  };
  w.SelectedFolderRows = [this] { return SelectedRows(parts_.Tabs.lvDirList); };
  w.SelectedBgmRows = [this] { return SelectedRows(parts_.Tabs.lvBGMList); };
  w.SelectFolderRow = [this](int row) { SelectOnly(parts_.Tabs.lvDirList, row); };
  w.SelectBgmRow = [this](int row) { SelectOnly(parts_.Tabs.lvBGMList, row); };
  w.ShowEffects = [this](int filter, int transition) {
    OptionControls& c = parts_.Controls;
    // The blockers keep the two combo boxes from sending currentIndexChanged while the engine sets
    // them; they stop blocking when the lambda returns.
    const QSignalBlocker f(c.cbFilter), t(c.cbTransition);
    c.cbFilter->setCurrentIndex(filter);
    c.cbTransition->setCurrentIndex(transition);
  };
  w.RefreshPreview = [this] { view_.CurrentFolderImagesChanged(); };
  // Every field of w must be set before this call, because w is moved into the engine.
  engine_ = std::make_unique<SlideshowEngine>(parts.Library, *player_, std::move(w));
  engine_->Music().ApplyStoredVolume(parts.Context.Settings.WMPVol);
  engine_->Show().ReportImageError = [this](const QString& text) { dialogs_.ShowImageError(text); };

  // The menu is parented to the display window and is deleted with it.
  contextMenu_ = new QMenu(&display);
  parts.DisplayActions.FillContextMenu(contextMenu_);
  auto* keyNames = new KeyNameMenuStyle;
  // setStyle does not take ownership, so the style is parented to the menu to be deleted along
  // with it. Submenus need the style set one by one, which is why findChildren is used.
  keyNames->setParent(contextMenu_);
  contextMenu_->setStyle(keyNames);
  for (QMenu* submenu : contextMenu_->findChildren<QMenu*>()) submenu->setStyle(keyNames);
  parts.DisplayActions.AddShortcutsTo(&display);
  display.SetContextMenu(contextMenu_);
  // Captions and visibility are recomputed each time, just before the menu opens.
  connect(contextMenu_, &QMenu::aboutToShow, this, &SlideshowSession::ApplyMenuState);
  display.OnContextMenuRequest = [this] { return engine_->Control().BeginContextMenuRequest(); };
  display.OnContextMenuGuardCleared = [this] { engine_->Control().ClearContextMenuGuard(); };
  display.OnLabelChecks = [this](const PerLabelBox<bool>& checks) {
    DisplayMenuActions& a = parts_.DisplayActions;
    QAction* items[] = {a.pmnSlideName, a.pmnGName, a.pmnNum,   a.pmnDate, a.pmnBGMName,
                        a.pmnState,     a.pmnArt,   a.pmnClock, a.pmnExif, a.pmnGuide};
    // checks[i] is applied to items[i], so the action array must list the actions in the same
    // order as the checks. The array holds ten entries and the loop runs up to kLabelBoxCount.
    for (int i = 0; i < kLabelBoxCount; ++i) items[i]->setChecked(checks[static_cast<std::size_t>(i)]);
  };
  // Colours are applied here and again at every start from Idle (see StartOrPause).
  display.ApplyColours(parts.Library.Options().BkColor, parts.Library.Options().Colours);
  ConnectCommands();
  // The filter is installed on the whole application so that clicks on any child widget of the
  // main window are seen.
  qApp->installEventFilter(this);
}

SlideshowSession::~SlideshowSession() {
  qApp->removeEventFilter(this);
  // Restores the override cursor if it is still blank, so the application's cursor stack is not
  // left with a hidden pointer.
  SetPointerHidden(false);
}

void SlideshowSession::ConnectCommands() {
  DisplayMenuActions& a = parts_.DisplayActions;
  // The lambdas below call controllers owned by engine_. Each connection uses this as its context,
  // so it ends when the session is destroyed.
  SlideControl& control = engine_->Control();
  BgmController& music = engine_->Music();
  LabelController& labels = engine_->Labels();
  // Both start commands go through StartOrPause, so a start from Idle settles the preview and
  // applies colours first.
  connect(parts_.Menu.mnSlide, &QAction::triggered, this, [this] { StartOrPause(); });
  connect(a.pmnSlide, &QAction::triggered, this, [this] { StartOrPause(); });
  connect(a.pmnStopSlide, &QAction::triggered, this, [&control] { control.StopSlideshow(); });
  connect(a.pmnPrevDir, &QAction::triggered, this, [&control] { control.PrevFolder(); });
  connect(a.pmnNextDir, &QAction::triggered, this, [&control] { control.NextFolder(); });
  connect(a.pmnPrevImg, &QAction::triggered, this, [&control] { control.PrevImage(); });
  connect(a.pmnNextImg, &QAction::triggered, this, [&control] { control.NextImage(); });
  connect(a.pmnPrevBGM, &QAction::triggered, this, [&music] { music.PrevBgm(); });
  connect(a.pmnNextBGM, &QAction::triggered, this, [&music] { music.NextBgm(); });
  connect(a.pmnWMPVolUp, &QAction::triggered, this, [&music] { music.VolumeUp(); });
  connect(a.pmnWMPVolDown, &QAction::triggered, this, [&music] { music.VolumeDown(); });
  connect(a.pmnWMPVolReset, &QAction::triggered, this, [&music] { music.VolumeReset(); });
  const std::pair<QAction*, LabelBox> toggles[] = {
      {a.pmnSlideName, LabelBox::SlideName}, {a.pmnGName, LabelBox::GName}, {a.pmnNum, LabelBox::Num},
      {a.pmnDate, LabelBox::Date},           {a.pmnBGMName, LabelBox::BGMName},
      {a.pmnState, LabelBox::State},         {a.pmnArt, LabelBox::Art},     {a.pmnClock, LabelBox::Clock},
      {a.pmnExif, LabelBox::Exif},           {a.pmnGuide, LabelBox::Guide}};
  for (const auto& [action, box] : toggles) {
    // Each lambda gets its own copy of the box to toggle.
    const LabelBox which = box;
    connect(action, &QAction::triggered, this, [this, &labels, which] {
      labels.ToggleLabel(which);
      view_.OptionsChanged();  // the label check boxes of the options panel follow
    });
  }
  connect(a.pmnLabelAllShow, &QAction::triggered, this, [this, &labels] {
    labels.ShowAllLabels();
    view_.OptionsChanged();
  });
  connect(a.pmnLabelAllHide, &QAction::triggered, this, [this, &labels] {
    labels.HideAllLabels();
    view_.OptionsChanged();
  });

  OptionControls& c = parts_.Controls;
  // The interval spin box and the unit combo box both call the same handler.
  connect(c.udInterval, &QSpinBox::valueChanged, this, [&control] { control.OnIntervalChanged(); });
  connect(c.cbUnit, &QComboBox::currentIndexChanged, this, [&control] { control.OnIntervalChanged(); });
  connect(c.chkUseLabel, &QCheckBox::toggled, this, [&labels] { labels.OnUseLabelChanged(); });
}

void SlideshowSession::StartOrPause() {
  // The preview is settled and colours applied only when starting from Idle; pausing and resuming
  // skip both.
  if (engine_->Control().State() == PlayState::Idle) {
    preview_.Settle();
    const SlideshowOptions& o = parts_.Library.Options();
    display_.ApplyColours(o.BkColor, o.Colours);
  }
  engine_->Control().StartOrPause();
}

void SlideshowSession::PlayFolders(const QStringList& folders) {
  // Does nothing unless the show is idle.
  if (engine_->Control().State() != PlayState::Idle) return;
  engine_->PlayFoldersInstead(folders);
  StartOrPause();
  // If the start failed and the show is still idle, the folder override is dropped, so the next
  // ordinary start uses the library's folder list.
  if (engine_->Control().State() == PlayState::Idle) engine_->ForgetFoldersInstead();
}

void SlideshowSession::StopIfRunning() {
  const PlayState s = engine_->Control().State();
  // Only a playing or paused show is stopped; any other state is left alone.
  if (s == PlayState::Playing || s == PlayState::Paused) engine_->Control().StopSlideshow();
}

void SlideshowSession::ApplyMenuState() {
  const SlideshowOptions& o = parts_.Library.Options();
  const SlideMenuState s = ComputeSlideMenuState(engine_->Control().State(), o);
  DisplayMenuActions& a = parts_.DisplayActions;
  a.pmnSlide->setText(s.SlideCaption);
  a.pmnStopSlide->setVisible(s.StopVisible);
  // Submenus are found by object name; if a name is not found, that part is skipped.
  auto submenu = [this](const char* name) { return contextMenu_->findChild<QMenu*>(QString::fromLatin1(name)); };
  if (QMenu* images = submenu("pmnImage")) {
    images->menuAction()->setVisible(s.ImageMenuVisible);
    images->menuAction()->setEnabled(s.ImageMenuEnabled);
    a.pmnPrevImg->setEnabled(s.ImageMenuEnabled);
    a.pmnNextImg->setEnabled(s.ImageMenuEnabled);
  }
  if (QMenu* folders = submenu("pmnDir")) folders->menuAction()->setVisible(s.FolderMenuVisible);
  if (QMenu* music = submenu("pmnBGM")) {
    // With music turned off in the options, the music submenu is hidden and disabled whatever the
    // engine's menu state says.
    if (!o.UseBGM) {
      music->menuAction()->setVisible(false);
      music->menuAction()->setEnabled(false);
    } else {
      const BgmMenuState m = engine_->Music().MenuState();
      music->menuAction()->setVisible(m.visible);
      music->menuAction()->setEnabled(m.enabled);
    }
  }
  if (QMenu* labels = submenu("pmnLabel")) {
    labels->menuAction()->setVisible(s.LabelMenuVisible);
    labels->menuAction()->setEnabled(s.LabelMenuVisible);
  }
}

void SlideshowSession::GiveArrowKeysToVolume(bool toVolume) {
  // Arrow keys go either to the main menu or to the display's volume actions, never to both.
  parts_.Menu.SetArrowKeysActive(!toVolume);
  parts_.DisplayActions.SetVolumeKeysActive(toVolume);
}

void SlideshowSession::SetPointerHidden(bool hidden) {
  // Override cursors stack in QApplication, so this guard keeps each set matched by exactly one
  // restore.
  if (hidden == pointerHidden_) return;
  pointerHidden_ = hidden;
  if (hidden) {
    QApplication::setOverrideCursor(Qt::BlankCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

bool SlideshowSession::NoSaver() const { return parts_.Context.Settings.NoSaver; }

bool SlideshowSession::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // An ignored click travels up to the parents; count it once.
    auto* w = qobject_cast<QWidget*>(watched);
    const auto* click = static_cast<QMouseEvent*>(event);
    // Only presses on widgets inside the main window count. lastClick_ starts at 0, and the filter
    // never consumes the event.
    if (w != nullptr && w->window() == &parts_.Window && click->timestamp() != lastClick_) {
      lastClick_ = click->timestamp();
      engine_->Control().OnMainWindowClick();
    }
  }
  return QObject::eventFilter(watched, event);
}
