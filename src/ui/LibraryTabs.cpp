/*
 * Drives the slideshow tab and the two list tabs (folders and music) of the main window. Buttons,
 * arrow keys, the context menu, the add dialog and file drops first copy the list view's selection
 * into the ListEditor, then run one of its commands. The editor calls back through the
 * ListEditorView methods to refill rows and selection, open tabs or refresh the preview. Slideshow
 * rows and the name dialog go to the slideshow manager instead. A zero-interval single-shot timer
 * per list folds bursts of model signals into one header refresh.
 */
#include "ui/LibraryTabs.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include "library/DroppedItems.h"
#include "library/ListEditTexts.h"
#include "library/SlideshowLibrary.h"
#include "platform/FileNameBytes.h"
#include "platform/UserDialogs.h"
#include "ui/EntryListView.h"
#include "ui/ListTabsWindow.h"
#include "ui/MainMenu.h"
#include "ui/OptionsPanel.h"
#include "ui/PreviewPane.h"
#include "ui/QtProgressWindow.h"
#include "ui/QtUserDialogs.h"
#include "ui/SlideshowRowDelegate.h"
#include "ui/TfrmSlideShow.h"

namespace {

// Folders map to slot 0 and any other kind to slot 1, indexing the two-element timer and
// last-folder arrays.
int Index(ListKind kind) { return kind == ListKind::Folders ? 0 : 1; }

// "desc|*.a;*.b|desc|*.c" as Qt's "desc (*.a *.b);;desc (*.c)"; each pattern
// also in capitals, since file names here are case-sensitive.
QString QtFileFilter(const QString& filter) {
  // Parts alternate caption and pattern list; the i + 1 bound drops a trailing caption without
  // patterns, e.g. "Images|*.jpg;*.png" gives "Images (*.jpg *.JPG *.png *.PNG)".
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
      patterns << pattern << pattern.toUpper();
    filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace

LibraryTabs::LibraryTabs(const MainWindowParts& parts, ListTabsWindow& window, PreviewPane& preview)
    : QObject(&parts.Window),
      window_(parts.Window),
      fold_(window),
      preview_(preview),
      library_(parts.Library),
      dialogs_(parts.Dialogs),
      tabs_(parts.Tabs),
      progress_(std::make_unique<QtProgressWindow>(&parts.Window)),
      editor_(parts.Library, parts.Dialogs),
      manager_(parts.Library, parts.Dialogs),
      nameDialog_(new TfrmSlideShow(&parts.Window)),
      menu_(BuildListContextMenu(&parts.Window)) {
  // The editor keeps a pointer back to this object for its view calls; the destructor clears it.
  editor_.SetView(this);
  editor_.SetProgressWindow(progress_.get());
  manager_.SetProgressWindow(progress_.get());
  // Whether a typed name is accepted is decided by the manager, according to the dialog's mode.
  nameDialog_->SetConfirm(
      [this](NameDialogMode mode, const QString& name) { return manager_.ConfirmName(mode, name); });
  for (ListKind kind : {ListKind::Folders, ListKind::Music}) {
    QTimer& timer = headerTimer_[Index(kind)];
    // Restarting a pending single-shot zero-interval timer keeps one timeout, so a whole refill
    // refreshes the header once after control returns to the event loop.
    timer.setSingleShot(true);
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, [this, kind] { RefreshListHeader(kind); });
    // Each list's add dialog starts in the home folder until a pick moves it elsewhere.
    lastAddFolder_[Index(kind)] = QDir::homePath();
  }
  ConnectSlideshowTab();
  ConnectListTab(ListKind::Folders);
  ConnectListTab(ListKind::Music);
  ConnectContextMenu();
  // ↑ and ↓ are the lists' own keys: the hidden items act while a list has
  // the focus, and leave the keys to whatever other control has it.
  for (ListKind kind : {ListKind::Folders, ListKind::Music})
    View(kind)->addActions({parts.Menu.mnArrowUP, parts.Menu.mnArrowDown});
  connect(parts.Menu.mnArrowUP, &QAction::triggered, this, [this] { ArrowKey(true); });
  connect(parts.Menu.mnArrowDown, &QAction::triggered, this, [this] { ArrowKey(false); });
  // Switching tabs refreshes the buttons, scrolls the focused row into view
  // and gives the list the keyboard focus.
  connect(tabs_.PageControl1, &QTabWidget::currentChanged, this, [this] {
    RefreshListButtons();
    ListKind kind;
    // Any page other than the two list tabs refreshes only the buttons.
    if (!ActiveListKind(kind)) return;
    QTreeWidget* view = View(kind);
    if (view->currentItem()) view->scrollToItem(view->currentItem());
    view->setFocus();
  });
}

// Detaches the editor from this view before the members, the editor among them, are torn down.
LibraryTabs::~LibraryTabs() { editor_.SetView(nullptr); }

QTreeWidget* LibraryTabs::View(ListKind kind) const {
  return kind == ListKind::Folders ? tabs_.lvDirList : tabs_.lvBGMList;
}

const ListTabButtons& LibraryTabs::Buttons(ListKind kind) const {
  return kind == ListKind::Folders ? tabs_.DirButtons : tabs_.BgmButtons;
}

// False for any other page, and kind is then left unchanged.
bool LibraryTabs::ActiveListKind(ListKind& kind) const {
  QWidget* current = tabs_.PageControl1->currentWidget();
  if (current == tabs_.TabDir) {
    kind = ListKind::Folders;
    return true;
  }
  if (current == tabs_.TabBGM) {
    kind = ListKind::Music;
    return true;
  }
  return false;
}

// Every list command runs this first, so the editor acts on the rows selected at that moment.
void LibraryTabs::TakeSelection(ListKind kind) { editor_.SetSelection(kind, ReadEntryListSelection(View(kind))); }

// ---- slideshow tab -----------------------------------------------------------------------

void LibraryTabs::ConnectSlideshowTab() {
  QListWidget* list = tabs_.lbSlideShow;
  // The delegate is parented to the list and goes with it.
  list->setItemDelegate(new SlideshowRowDelegate(list));
  list->setUniformItemSizes(true);
  // A row chosen by mouse, keyboard or a screen reader's selection switches
  // the slideshow once, after the list has finished handling the input (the
  // load refills the list). The list shows the current slideshow again
  // afterwards, also when the switch was refused (a load still running).
  connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // An empty or multiple selection, as during a refill, switches nothing.
    if (selected.size() != 1) return;
    manager_.SwitchTo(list->row(selected.first()));
    const int current = library_.CatalogIndex();
    // If the switch was refused or changed the index, the list is put back on the current
    // slideshow; the blocker keeps that re-selection from queuing another switch.
    if (current >= 0 && current < list->count() && list->currentRow() != current) {
      const QSignalBlocker blocker(list);
      list->setCurrentRow(current);
    }
  }, Qt::QueuedConnection);
  const QList<QPushButton*>& b = tabs_.SlideshowButtons;
  // 新規作成, インポート, 別名で保存, 名前の変更, 削除, 上へ △, 下へ ▽; the list
  // import command connects the import button to its dialog.
  for (QPushButton* button : b) button->setEnabled(true);
  // Index 1, the import button, is left to the list import command.
  connect(b[0], &QPushButton::clicked, this, [this] { OpenNameDialog(NameDialogMode::New); });
  connect(b[2], &QPushButton::clicked, this, [this] { OpenNameDialog(NameDialogMode::SaveAs); });
  connect(b[3], &QPushButton::clicked, this, [this] { OpenNameDialog(NameDialogMode::Rename); });
  connect(b[4], &QPushButton::clicked, this, [this] { manager_.DeleteCurrent(); });
  connect(b[5], &QPushButton::clicked, this, [this] { manager_.MoveUp(); });
  connect(b[6], &QPushButton::clicked, this, [this] { manager_.MoveDown(); });
}

void LibraryTabs::OpenNameDialog(NameDialogMode mode) {
  // In CD play mode the name dialog does not open at all.
  if (library_.Mode() == RunMode::CdPlay) return;
  // The name currently in the edit field is passed so the manager can derive the name the dialog
  // starts with for this mode.
  nameDialog_->Open(mode, manager_.InitialName(mode, nameDialog_->edtSlideShowName->text()));
}

// ---- list tabs ---------------------------------------------------------------------------

void LibraryTabs::ConnectListTab(ListKind kind) {
  QTreeWidget* view = View(kind);
  const ListTabButtons& b = Buttons(kind);
  // Turns a ListEditor member taking a kind into a slot that takes the selection, then calls it,
  // e.g. editor_.MoveUp(kind).
  auto command = [this, kind](void (ListEditor::*run)(ListKind)) {
    return [this, kind, run] {
      TakeSelection(kind);
      (editor_.*run)(kind);
    };
  };
  connect(b.Add, &QPushButton::clicked, this, [this, kind] { AddThroughDialog(kind); });
  connect(b.Up, &QPushButton::clicked, this, command(&ListEditor::MoveUp));
  connect(b.Down, &QPushButton::clicked, this, command(&ListEditor::MoveDown));
  connect(b.Cut, &QPushButton::clicked, this, command(&ListEditor::Cut));
  connect(b.Paste, &QPushButton::clicked, this, command(&ListEditor::Paste));
  connect(b.DelSame, &QPushButton::clicked, this, command(&ListEditor::RemoveDuplicates));
  connect(b.Clear, &QPushButton::clicked, this, command(&ListEditor::Clear));
  connect(b.Reload, &QPushButton::clicked, this, command(&ListEditor::Reload));
  // Delete takes an extra argument, so it has its own slot rather than going through command.
  connect(b.Del, &QPushButton::clicked, this, [this, kind] {
    TakeSelection(kind);
    editor_.Delete(kind, true);
  });
  // The file manager button opens the root folder, whatever the list.
  connect(b.Explorer, &QPushButton::clicked, this, [this] { OpenInFileManager(QStringLiteral("/")); });

  // Any change of rows, check marks or selection refreshes the header once
  // the current event is done.
  QTimer* header = &headerTimer_[Index(kind)];
  // The timer lives in a member array, so the captured pointer stays valid for the connections'
  // life.
  auto refresh = [header] { header->start(); };
  QAbstractItemModel* model = view->model();
  connect(model, &QAbstractItemModel::rowsInserted, this, refresh);
  connect(model, &QAbstractItemModel::rowsRemoved, this, refresh);
  connect(model, &QAbstractItemModel::dataChanged, this, refresh);
  connect(model, &QAbstractItemModel::modelReset, this, refresh);
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, refresh);
  // A list loaded anew (another slideshow, a reload) may change the buttons.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { RefreshListButtons(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { RefreshListButtons(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { RefreshListButtons(); });

  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this,
          [this, kind](const QPoint& at) { ShowContextMenu(kind, at); });
  // Mouse tracking makes the viewport send MouseMove without a pressed button, which the hover
  // focus in eventFilter needs.
  view->viewport()->setMouseTracking(true);
  view->viewport()->installEventFilter(this);
}

bool LibraryTabs::eventFilter(QObject* watched, QEvent* event) {
  for (ListKind kind : {ListKind::Folders, ListKind::Music}) {
    QTreeWidget* view = View(kind);
    if (watched != view->viewport()) continue;
    // Hovering focuses a list only while its window is the active one.
    if (event->type() == QEvent::MouseMove && !view->hasFocus() && view->isActiveWindow()) {
      view->setFocus();
    } else if (event->type() == QEvent::MouseButtonRelease && kind == ListKind::Folders) {
      // After the view has applied the click to its selection.
      QTimer::singleShot(0, this, [this] {
        TakeSelection(ListKind::Folders);
        // Queued so TakeSelection sees the selection after the click.
        editor_.FolderListClicked();
      });
    }
  }
  // Never consumes an event; the view still handles every one it watches.
  return QObject::eventFilter(watched, event);
}

void LibraryTabs::AddThroughDialog(ListKind kind) {
  const bool folders = kind == ListKind::Folders;
  QFileDialog dialog(&window_, folders ? kAddFolderDialogTitle : kAddMusicDialogTitle, lastAddFolder_[Index(kind)],
                     QtFileFilter(folders ? kAddFolderDialogFilter : kAddMusicDialogFilter));
  dialog.setObjectName(folders ? QStringLiteral("OpenDialogDir") : QStringLiteral("OpenDialogBGM"));
  // The folder list is added to by picking one existing file; the music list takes several files.
  dialog.setFileMode(folders ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The captions already name their patterns; Qt would repeat them.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (dialog.exec() != QDialog::Accepted) return;
  // Qt's dialog reads names that are not UTF-8 lossily; the picked entries
  // are found again by their bytes.
  const QStringList files = RecoverFileNameBytes(dialog.selectedFiles());
  // If no names survive recovery, nothing is added and the start folder is kept.
  if (files.isEmpty()) return;
  // Remembered per list, only after a non-empty pick.
  lastAddFolder_[Index(kind)] = dialog.directory().absolutePath();
  TakeSelection(kind);
  editor_.Add(kind, files);
}

void LibraryTabs::ArrowKey(bool up) {
  ListKind kind;
  // Acts only with the detail options shown, a list tab current and that list focused; otherwise
  // the key does nothing here.
  if (!fold_.IsDetailOptionsShown() || !ActiveListKind(kind) || !View(kind)->hasFocus()) return;
  TakeSelection(kind);
  editor_.ArrowKey(kind, up);
}

// ---- context menu -------------------------------------------------------------------------

void LibraryTabs::ConnectContextMenu() {
  ListContextMenu& m = menu_;
  // on chooses checking or unchecking, all the whole list or only the selection; menuKind_ is read
  // when the item fires, as set by ShowContextMenu.
  auto checks = [this](bool on, bool all) {
    return [this, on, all] { editor_.SetChecks(menuKind_, on, all); };
  };
  auto sort = [this](SortColumn column, bool descending) {
    return [this, column, descending] { editor_.Sort(menuKind_, column, descending); };
  };
  connect(m.pmnSelChkOn, &QAction::triggered, this, checks(true, false));
  connect(m.pmnAllChkOn, &QAction::triggered, this, checks(true, true));
  connect(m.pmnSelChkOff, &QAction::triggered, this, checks(false, false));
  connect(m.pmnAllChkOff, &QAction::triggered, this, checks(false, true));
  connect(m.pmnSrtNameAsc, &QAction::triggered, this, sort(SortColumn::Name, false));
  connect(m.pmnSrtNameDsc, &QAction::triggered, this, sort(SortColumn::Name, true));
  connect(m.pmnSrtPathAsc, &QAction::triggered, this, sort(SortColumn::Location, false));
  connect(m.pmnSrtPathDsc, &QAction::triggered, this, sort(SortColumn::Location, true));
  connect(m.pmnOpenSelDir, &QAction::triggered, this, [this] {
    // An empty folder (no usable selected row) opens nothing.
    const QString folder = editor_.SelectedRowFolder(menuKind_);
    if (!folder.isEmpty()) OpenInFileManager(folder);
  });
  connect(m.pmnOpenDir, &QAction::triggered, this,
          [this] { OpenInFileManager(editor_.PrepareDataFolder(menuKind_)); });
}

void LibraryTabs::ShowContextMenu(ListKind kind, const QPoint& at) {
  // The list has no context menu when nothing may be changed.
  if (library_.Mode() == RunMode::CdPlay) return;
  // Stored so the menu's actions act on the list the menu was opened over.
  menuKind_ = kind;
  TakeSelection(kind);
  const ListSelection& selection = editor_.Selection(kind);
  // The menu's items are rebuilt on every opening from the mode, that list's rows and the fresh
  // selection.
  menu_.Apply(BuildListMenuItems(kind, library_.Mode(),
                                 kind == ListKind::Folders ? library_.Folders() : library_.Bgms(), selection));
  // The request's point is in viewport coordinates, hence the mapping from the viewport.
  menu_.PopupList->popup(View(kind)->viewport()->mapToGlobal(at));
}

// ---- drops ---------------------------------------------------------------------------------

void LibraryTabs::DropFiles(const QStringList& paths) {
  // An empty drop is ignored before any timer is queued.
  if (paths.isEmpty()) return;
  // Collected after the drop has returned, so the file manager is not kept waiting.
  QTimer::singleShot(0, this, [this, paths] {
    // A drop that arrives while the editor is busy is dropped without a message.
    if (editor_.IsBusy()) return;
    progress_->Open(kListEditCaption, kDropProgressText, false);
    // Lets the progress window appear before the collection blocks the event loop.
    dialogs_.ProcessPendingMessages();
    const DroppedItems items = CollectDroppedItems(paths, library_.Options().ArtName, &dialogs_);
    // Both selections are taken because dropped items may go to either list.
    TakeSelection(ListKind::Folders);
    TakeSelection(ListKind::Music);
    editor_.AddDropped(items);
    // Closed only if still showing, since it may already have been closed during the collection.
    if (progress_->IsShowing()) progress_->Close();
    ListKind kind;
    // Focus goes to the list only when ShowListTab allows it; on the slideshow tab nothing is
    // switched.
    if (ActiveListKind(kind) && ShowListTab(kind)) View(kind)->setFocus();
  });
}

// ---- ListEditorView -------------------------------------------------------------------------

void LibraryTabs::ShowListRows(ListKind kind) {
  const QList<ListEntry>& rows = kind == ListKind::Folders ? library_.Folders() : library_.Bgms();
  QTreeWidget* view = View(kind);
  FillEntryListView(view, rows, -1);
  // The editor's selection is restored after the refill replaces every row.
  ShowEntryListSelection(view, editor_.Selection(kind));
}

void LibraryTabs::ShowListSelection(ListKind kind) { ShowEntryListSelection(View(kind), editor_.Selection(kind)); }

void LibraryTabs::RefreshListHeader(ListKind kind) {
  QTreeWidget* view = View(kind);
  const int total = view->topLevelItemCount();
  const int selected = static_cast<int>(view->selectionModel()->selectedRows().size());
  // The header shows the row, checked and selected counts, e.g. 12 rows, 10 checked, 2 selected.
  view->headerItem()->setText(0, ListHeaderText(kind, total, editor_.CheckedCount(kind), selected));
}

void LibraryTabs::RefreshListButtons() {
  for (ListKind kind : {ListKind::Folders, ListKind::Music}) {
    const ListButtonStates s = editor_.ButtonStates(kind);
    const ListTabButtons& b = Buttons(kind);
    b.Add->setEnabled(s.Add);
    b.Up->setEnabled(s.Up);
    b.Down->setEnabled(s.Down);
    b.Cut->setEnabled(s.Cut);
    b.Paste->setEnabled(s.Paste);
    b.DelSame->setEnabled(s.DelSame);
    b.Del->setEnabled(s.Del);
    b.Clear->setEnabled(s.Clear);
    b.Explorer->setEnabled(s.Explorer);
    b.Reload->setEnabled(s.Reload);
  }
}

bool LibraryTabs::ShowListTab(ListKind kind) {
  tabs_.PageControl1->setCurrentWidget(kind == ListKind::Folders ? tabs_.TabDir : tabs_.TabBGM);
  // The list is focused only with the detail options shown and the display not showing; the result
  // tells the caller whether focus was given.
  const bool mayFocus = fold_.IsDetailOptionsShown() && !fold_.IsDisplayShowing();
  if (mayFocus) View(kind)->setFocus();
  return mayFocus;
}

void LibraryTabs::OpenOptionsPanel() {
  // Opens the panel only when it is closed, so repeated calls never close it.
  if (!fold_.IsDetailOptionsShown()) fold_.ToggleDetailOptions();
}

void LibraryTabs::RefreshPreview() { preview_.Refresh(); }

void LibraryTabs::OpenInFileManager(const QString& folder) {
  // The folder is opened as a local file address with whatever the desktop uses for folders.
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
