/*
 * Carries out the list-tab commands on the folder and BGM lists that SlideshowLibrary holds in
 * memory. Each command first enters a BusyScope on busy_ and returns at once if it cannot. It then
 * edits the rows through Rows(kind) and rewrites that list's entry in selection_. It also moves
 * the library's current index and finishes with ShowListAfterCommand, which refreshes the view.
 * When the folder list's current row changes, RebuildImages runs, and it may shrink the list and
 * reset the selection. Cut and Paste share the library's cut state: Cut writes comma-text records
 * and an anchor path, and Paste rebuilds the entries from them.
 */
#include "library/ListEditor.h"

#include <QCollator>

#include <algorithm>

#include "library/BusyScope.h"
#include "library/DroppedItems.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTexts.h"
#include "library/ListEditTexts.h"
#include "library/ListEditorView.h"
#include "library/ListMenuItems.h"
#include "library/SlideshowLibrary.h"
#include "library/SlideshowLibraryView.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/ProgressWindow.h"
#include "platform/RegularFile.h"
#include "platform/UserDialogs.h"

namespace {

// The second field of each cut-buffer record. Paste compares it with kChecked only, so any other
// text pastes as unchecked.
const QString kChecked = QStringLiteral("1");
const QString kUnchecked = QStringLiteral("0");

}  // namespace

ListEditor::ListEditor(SlideshowLibrary& library, UserDialogs& dialogs) : library_(library), dialogs_(dialogs) {}

// Keeps only in-range rows, sorted ascending and without repeats. Later code relies on this:
// RemoveRows deletes backwards, and MoveUp and Cut assume ascending order. Example: {5,2,2,-1} on
// a 4-row list becomes {2}. Only a focus past the end is reset to -1.
void ListEditor::SetSelection(ListKind kind, ListSelection selection) {
  const int count = static_cast<int>(Rows(kind).size());
  QList<int> rows;
  for (int row : selection.Rows) {
    if (row >= 0 && row < count) rows.append(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  selection.Rows = rows;
  if (selection.Focused >= count) selection.Focused = -1;
  EditableSelection(kind) = selection;
}

// Index maps Folders to slot 0 and every other kind to slot 1.
const ListSelection& ListEditor::Selection(ListKind kind) const { return selection_[Index(kind)]; }

// Any kind other than Folders means the BGM list.
QList<ListEntry>& ListEditor::Rows(ListKind kind) {
  return kind == ListKind::Folders ? library_.Folders() : library_.Bgms();
}

const QList<ListEntry>& ListEditor::Rows(ListKind kind) const {
  return kind == ListKind::Folders ? library_.Folders() : library_.Bgms();
}

// Returns a reference into the library's shared cut state, so an assignment here changes what
// ButtonStates and Paste read.
QString& ListEditor::Anchor(ListKind kind) {
  return kind == ListKind::Folders ? library_.CutState().FolderCutAnchor : library_.CutState().BgmCutAnchor;
}

int ListEditor::CurrentIndex(ListKind kind) const {
  return kind == ListKind::Folders ? library_.CurrentFolderIndex() : library_.CurrentBgmIndex();
}

void ListEditor::SetCurrentIndex(ListKind kind, int index) {
  if (kind == ListKind::Folders)
    library_.SetCurrentFolderIndex(index);
  else
    library_.SetCurrentBgmIndex(index);
}

int ListEditor::CheckedCount(ListKind kind) const {
  const QList<ListEntry>& rows = Rows(kind);
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const ListEntry& e) { return e.IsChecked; }));
}

void ListEditor::LetPendingMessagesRun() { dialogs_.ProcessPendingMessages(); }

// ---- row forms ----------------------------------------------------------------------

// The path a cut keeps of a row: data-folder rows as their place inside the
// data folder (a folder's bare name, a music file's subfolder/file).
QString ListEditor::CutPath(ListKind kind, const ListEntry& row) const {
  // The trimmed name is used only for data-folder rows; other rows join Location and the untrimmed
  // Name. Example: a music row in data subfolder "Live" named "a.mp3 " gives "Live",
  // kPathSeparator, "a.mp3".
  const QString name = TrimTrailingBlanks(row.Name);
  if (!IsDataFolderRow(kind, row)) return JoinPath(row.Location, row.Name);
  if (kind == ListKind::Folders) return name;
  const QString subfolder = DataFolderSubfolder(row.Location);
  return subfolder.isEmpty() ? name : subfolder + kPathSeparator + name;
}

// Inverse of CutPath. A folder path with no parent part is a bare data-folder name. A music path
// with no drive part is read as subfolder and file inside the data folder, so "Live\a.mp3" gets
// the Location of the marker, a backslash and "Live".
ListEntry ListEditor::EntryFromCutPath(ListKind kind, const QString& path, bool checked) const {
  ListEntry entry;
  entry.IsChecked = checked;
  entry.Name = NamePart(path);
  const QString parent = ParentPart(path);
  if (kind == ListKind::Folders)
    entry.Location = parent.isEmpty() ? kDataFolderMarker : parent;
  else
    entry.Location = HasDrivePart(path) ? parent : kDataFolderMarker + u'\\' + parent;
  // Each pasted path is resolved against the current slideshow folder before its existence is
  // checked.
  const QString slideshowFolder = library_.CurrentSlideshowFolder();
  // A pasted row keeps the mark of a place that is not there.
  entry.Missing = !PathExists(kind == ListKind::Folders ? ResolveFolderEntryPath(entry, slideshowFolder)
                                                   : ResolveBgmEntryPath(entry, slideshowFolder));
  return entry;
}

// A folder lying directly in the slideshow's IMG/ is listed as a data-folder row.
ListEntry ListEditor::FolderEntryFor(const QString& folderPath) const {
  const QString folder = WithoutTrailingSeparator(folderPath);
  ListEntry entry;
  entry.Name = NamePart(folder);
  // The test is an exact string match against the slideshow folder plus the image data folder name
  // and a separator. A parent spelled with other case or separators therefore stays a plain
  // location.
  const QString imageData = library_.CurrentSlideshowFolder() + kImageDataFolderName + kPathSeparator;
  entry.Location = WithTrailingSeparator(ParentPart(folder)) == imageData ? kDataFolderMarker : ParentPart(folder);
  return entry;
}

// A file in a subfolder of the slideshow's BGM/ is listed as a data-folder row.
ListEntry ListEditor::MusicEntryFor(const QString& file) const {
  ListEntry entry;
  entry.Name = NamePart(file);
  const QString folder = ParentPart(file);
  // The match is made on the file's grandparent, so a file lying directly in the music data folder
  // keeps its plain folder as its Location.
  const QString musicData = library_.CurrentSlideshowFolder() + kMusicDataFolderName + kPathSeparator;
  if (WithTrailingSeparator(ParentPart(folder)) == musicData)
    entry.Location = kDataFolderMarker + u'\\' + NamePart(folder);
  else
    entry.Location = folder;
  return entry;
}

// ---- shared steps -----------------------------------------------------------------

void ListEditor::RebuildImages() {
  // The row count is taken before the rebuild; only a change in the count resets the selection
  // below.
  const qsizetype before = library_.Folders().size();
  library_.BuildCurrentFolderImages();
  // A folder that lost its images was removed on the way; the selection then
  // follows the row that became current.
  if (library_.Folders().size() != before) {
    const int current = library_.CurrentFolderIndex();
    EditableSelection(ListKind::Folders) = current >= 0 ? ListSelection{{current}, current} : ListSelection{};
  }
  // The start hint is hidden once the current folder yields images.
  if (!library_.CurrentFolderImages().isEmpty() && library_.View()) library_.View()->HideStartHint();
  if (view_) view_->RefreshPreview();
}

void ListEditor::MakeCurrent(ListKind kind, int row, bool rebuild) {
  EditableSelection(kind) = ListSelection{{row}, row};
  // The change is measured before the index is set. For music rows, rebuild is ignored, because
  // only folders have images.
  const bool changed = CurrentIndex(kind) != row;
  SetCurrentIndex(kind, row);
  if (kind == ListKind::Folders && (rebuild || changed)) RebuildImages();
}

// A music list only drops its current index. A folder list also drops its images and refreshes the
// preview; a cut passes false so that no hint appears.
void ListEditor::ListEmptied(ListKind kind, bool showStartHint) {
  EditableSelection(kind) = ListSelection{};
  if (kind == ListKind::Music) {
    library_.SetCurrentBgmIndex(-1);
    return;
  }
  library_.ClearCurrentFolderImages();
  if (view_) view_->RefreshPreview();
  if (showStartHint && library_.View()) library_.View()->ShowStartHint(kStartHintText);
}

void ListEditor::RemoveRows(ListKind kind, const QList<int>& rows) {
  QList<ListEntry>& list = Rows(kind);
  // Removes from the highest index down so the indexes still to be removed stay valid. This needs
  // ascending rows: {1,3} removes 3, then 1.
  for (qsizetype i = rows.size() - 1; i >= 0; --i) {
    list.removeAt(rows[i]);
    LetPendingMessagesRun();
  }
}

// The new rows become the whole selection, and the last one is focused and current. With no
// entries, the selection is cleared and the current index is left alone.
void ListEditor::AppendRows(ListKind kind, const QList<ListEntry>& entries) {
  QList<ListEntry>& list = Rows(kind);
  ListSelection selection;
  for (const ListEntry& entry : entries) {
    list.append(entry);
    selection.Rows.append(static_cast<int>(list.size()) - 1);
  }
  selection.Focused = selection.Rows.isEmpty() ? -1 : selection.Rows.last();
  EditableSelection(kind) = selection;
  if (selection.Focused >= 0) {
    SetCurrentIndex(kind, selection.Focused);
    if (kind == ListKind::Folders) RebuildImages();
  }
}

// Every command ends so: the counts and the header refreshed, the list's tab
// shown and, where it may, the list focused with a selected row.
void ListEditor::ShowListAfterCommand(ListKind kind) {
  // Without a view nothing is done, not even the default selection below.
  if (!view_) return;
  const bool mayFocus = view_->ShowListTab(kind);
  ListSelection& selection = EditableSelection(kind);
  // Row 0 is selected only when the view allows focus, the list has rows and nothing is selected.
  if (mayFocus && !Rows(kind).isEmpty() && selection.Rows.isEmpty()) selection = ListSelection{{0}, 0};
  view_->ShowListRows(kind);
  view_->RefreshListHeader(kind);
  view_->RefreshListButtons();
}

// ---- buttons ----------------------------------------------------------------------

void ListEditor::Add(ListKind kind, const QStringList& chosenFiles) {
  // The folder list takes only the parent folder of the first chosen file.
  BusyScope busy(busy_);
  if (!busy.Entered() || chosenFiles.isEmpty()) return;
  QList<ListEntry> entries;
  if (kind == ListKind::Folders) {
    entries.append(FolderEntryFor(ParentPart(chosenFiles.first())));
  } else {
    QStringList files = chosenFiles;
    // Sorting case-insensitively first makes names equal but for case adjacent, which std::unique
    // needs. Of "A.mp3" and "a.mp3", only one is kept.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    files.erase(std::unique(files.begin(), files.end(),
                            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                files.end());
    for (const QString& file : files) entries.append(MusicEntryFor(file));
  }
  AppendRows(kind, entries);
  ShowListAfterCommand(kind);
}

void ListEditor::MoveUp(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  QList<ListEntry>& rows = Rows(kind);
  ListSelection& selection = EditableSelection(kind);
  // Refusing when row 0 is selected keeps row - 1 at zero or above for every swap.
  if (selection.Rows.isEmpty() || selection.IsSelected(0)) return;
  // Ascending order moves a block as one piece. Example: {2,3} swaps 1 with 2, then 2 with 3,
  // giving {1,2}. The focus and current row end on the last selected row.
  for (int& row : selection.Rows) {
    rows.swapItemsAt(row - 1, row);
    --row;
    selection.Focused = row;
  }
  SetCurrentIndex(kind, selection.Focused);
  ShowListAfterCommand(kind);
}

void ListEditor::MoveDown(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  QList<ListEntry>& rows = Rows(kind);
  ListSelection& selection = EditableSelection(kind);
  const int last = static_cast<int>(rows.size()) - 1;
  if (selection.Rows.isEmpty() || selection.IsSelected(last)) return;
  // Walking from the last selected row keeps a block together. Example: {1,2} on 4 rows swaps 2
  // with 3, then 1 with 2. The focus ends on the topmost row.
  for (qsizetype i = selection.Rows.size() - 1; i >= 0; --i) {
    int& row = selection.Rows[i];
    rows.swapItemsAt(row, row + 1);
    ++row;
    selection.Focused = row;
  }
  SetCurrentIndex(kind, selection.Focused);
  ShowListAfterCommand(kind);
}

void ListEditor::Cut(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  ListCutState& cut = library_.CutState();
  // The buffer is shared: a second cut before the paste would lose the rows
  // of the first one.
  if (cut.IsPending()) return;
  // Paste stays disarmed until the cut has finished; it is armed again only at the end.
  cut.PasteArmed = false;
  ListSelection& selection = EditableSelection(kind);
  if (selection.Rows.isEmpty()) {
    ShowListAfterCommand(kind);
    return;
  }
  QList<ListEntry>& rows = Rows(kind);
  // The anchor is the focused row, even if it is not selected, or else the first selected row.
  // Paste uses it to restore the focus.
  const int anchorRow = selection.Focused >= 0 ? selection.Focused : selection.Rows.first();
  const QString anchor = CutPath(kind, rows[anchorRow]);
  cut.CutBuffer.clear();
  for (int row : selection.Rows)
    cut.CutBuffer.append(JoinCommaText({CutPath(kind, rows[row]), rows[row].IsChecked ? kChecked : kUnchecked}));
  const QList<int> removed = selection.Rows;
  RemoveRows(kind, removed);
  Anchor(kind) = anchor;

  if (!rows.isEmpty()) {
    // removed.last() - removed.size() + 1 is the new index of the row after the last removed row,
    // clamped to the end. Example: with 6 rows, cutting {1,3} gives min(2,3) = 2, which is old row
    // 4.
    const int next = std::min(removed.last() - static_cast<int>(removed.size()) + 1, static_cast<int>(rows.size()) - 1);
    MakeCurrent(kind, next, true);
  } else {
    ListEmptied(kind, false);
  }
  ShowListAfterCommand(kind);
  // The buttons are refreshed again because ButtonStates reads PasteArmed, which has only just
  // become true.
  cut.PasteArmed = true;
  if (view_) view_->RefreshListButtons();
}

void ListEditor::Paste(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  ListCutState& cut = library_.CutState();
  // A paste needs this list's own anchor, so rows only go back into the list they were cut from.
  if (cut.CutBuffer.isEmpty() || !cut.PasteArmed || Anchor(kind).isEmpty()) return;
  QList<ListEntry>& rows = Rows(kind);
  const ListSelection& selection = EditableSelection(kind);
  // Without a selected row the rows go before the focused row, or to the end.
  int at = static_cast<int>(rows.size());
  if (!selection.Rows.isEmpty())
    at = selection.Rows.first();
  else if (selection.Focused >= 0)
    at = selection.Focused;

  QStringList paths;
  QList<ListEntry> entries;
  for (const QString& record : cut.CutBuffer) {
    const QStringList fields = SplitCommaText(record);
    const QString path = fields.value(0);
    paths.append(path);
    entries.append(EntryFromCutPath(kind, path, fields.value(1) == kChecked));
  }
  ListSelection pasted;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    rows.insert(at + i, entries[i]);
    pasted.Rows.append(at + static_cast<int>(i));
  }
  // The row that had the focus at the cut gets it again; when it was not
  // among the cut rows, the first pasted row does.
  const int anchorPosition = std::max(0, static_cast<int>(paths.indexOf(Anchor(kind))));
  pasted.Focused = at + anchorPosition;
  EditableSelection(kind) = pasted;
  cut.Clear();
  SetCurrentIndex(kind, pasted.Focused);
  if (kind == ListKind::Folders) RebuildImages();
  ShowListAfterCommand(kind);
}

void ListEditor::RemoveDuplicates(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  QList<ListEntry>& rows = Rows(kind);
  int dropped = 0;
  if (rows.size() > 1) {
    if (progress_) progress_->Open(kListEditCaption, DuplicateSearchText(kind), false);
    LetPendingMessagesRun();
    const ListSelection& selection = EditableSelection(kind);
    // The first selected row's path is remembered so that its surviving copy can become current
    // after the filter.
    const QString remembered = selection.Rows.isEmpty() ? QString() : CutPath(kind, rows[selection.Rows.first()]);
    QSet<QString> seen;
    QList<ListEntry> kept;
    for (const ListEntry& row : rows) {
      // Keys are case-folded cut paths, and the first occurrence of each is kept. Data-folder rows
      // and full-path rows never match each other.
      const QString key = CutPath(kind, row).toCaseFolded();
      if (seen.contains(key)) {
        ++dropped;
      } else {
        seen.insert(key);
        kept.append(row);
      }
    }
    rows = kept;
    int current = 0;
    // The first row matching the remembered path case-insensitively becomes current; with no
    // match, row 0 does. The images are rebuilt even when nothing was dropped.
    for (int i = 0; i < rows.size(); ++i) {
      if (CutPath(kind, rows[i]).compare(remembered, Qt::CaseInsensitive) == 0) {
        current = i;
        break;
      }
    }
    MakeCurrent(kind, current, true);
    if (progress_ && progress_->IsShowing()) progress_->Close();
  }
  ShowListAfterCommand(kind);
  // The message is shown even for a list of 0 or 1 rows, with a count of 0.
  dialogs_.ShowInformation(DuplicatesRemovedMessage(kind, dropped));
}

void ListEditor::Delete(ListKind kind, bool fromButton) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  ListSelection& selection = EditableSelection(kind);
  if (selection.Rows.isEmpty()) return;
  QList<ListEntry>& rows = Rows(kind);
  // The data-folder guard applies only in CD-making mode and only to calls made from the button.
  if (fromButton && library_.Mode() == RunMode::CdMaking) {
    int dataRows = 0;
    for (int row : selection.Rows) dataRows += IsDataFolderRow(kind, rows[row]) ? 1 : 0;
    if (selection.Rows.size() == 1) {
      // With one selected row, the decision rests on the focused row when one is focused,
      // otherwise on the selected row. With several rows, all data rows and a mix get different
      // refusals.
      const int judged = selection.Focused >= 0 ? selection.Focused : selection.Rows.first();
      if (IsDataFolderRow(kind, rows[judged])) {
        dialogs_.ShowInformation(DeleteDataRowMessage(kind));
        return;
      }
    } else if (dataRows == selection.Rows.size()) {
      dialogs_.ShowInformation(DeleteDataRowsMessage(kind));
      return;
    } else if (dataRows > 0) {
      dialogs_.ShowInformation(DeleteMixedRowsMessage(kind));
      return;
    }
  }
  const QList<int> removed = selection.Rows;
  RemoveRows(kind, removed);
  if (!rows.isEmpty()) {
    // Same next-row rule as in Cut: removing {1,3} from 6 rows makes old row 4, now index 2,
    // current.
    const int next = std::min(removed.last() - static_cast<int>(removed.size()) + 1, static_cast<int>(rows.size()) - 1);
    MakeCurrent(kind, next, true);
  } else {
    ListEmptied(kind, true);
  }
  ShowListAfterCommand(kind);
}

void ListEditor::Clear(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  QList<ListEntry>& rows = Rows(kind);
  // Any data-folder row in the list blocks a clear, whatever is selected.
  if (library_.Mode() == RunMode::CdMaking &&
      std::any_of(rows.begin(), rows.end(), [kind](const ListEntry& e) { return IsDataFolderRow(kind, e); })) {
    dialogs_.ShowInformation(ClearDataRowsMessage(kind));
    return;
  }
  // A "no" answer leaves the rows alone and only refreshes the tab.
  if (dialogs_.AskYesNo(ClearConfirmation(kind))) {
    rows.clear();
    ListEmptied(kind, true);
  }
  ShowListAfterCommand(kind);
}

void ListEditor::Reload(ListKind kind) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  // A list that could not be saved stays as it is instead of being replaced
  // by the older file.
  const bool saved = kind == ListKind::Folders ? library_.SaveFolderList() : library_.SaveBgmList();
  if (!saved) {
    ShowListAfterCommand(kind);
    return;
  }
  if (kind == ListKind::Folders) {
    library_.LoadFolderList();
    const int current = library_.CurrentFolderIndex();
    // The selection is reset to the current row as read back from the file.
    EditableSelection(kind) = current >= 0 ? ListSelection{{current}, current} : ListSelection{};
    RebuildImages();
  } else {
    library_.LoadBgmList();
    const int current = library_.CurrentBgmIndex();
    EditableSelection(kind) = current >= 0 ? ListSelection{{current}, current} : ListSelection{};
  }
  ShowListAfterCommand(kind);
}

// ---- context menu ---------------------------------------------------------------------

void ListEditor::SetChecks(ListKind kind, bool checked, bool allRows) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  QList<ListEntry>& rows = Rows(kind);
  if (rows.isEmpty()) return;
  if (allRows) {
    for (ListEntry& row : rows) {
      row.IsChecked = checked;
      LetPendingMessagesRun();
    }
  } else {
    // Indexes the rows directly; SetSelection has already kept them in range.
    for (int row : EditableSelection(kind).Rows) {
      rows[row].IsChecked = checked;
      LetPendingMessagesRun();
    }
  }
  // Only the rows and the header are redrawn; the selection and the current row are unchanged.
  if (!view_) return;
  view_->ShowListRows(kind);
  view_->RefreshListHeader(kind);
}

void ListEditor::Sort(ListKind kind, SortColumn column, bool descending) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  QList<ListEntry>& rows = Rows(kind);
  if (rows.isEmpty()) return;
  // QCollator compares with the locale's rules, ignoring case.
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Rows are sorted with their selection, and the current row moves with its
  // row, so the preview keeps showing the same folder.
  struct Keyed {
    ListEntry Row;
    bool Selected;
    bool Focused;
    bool Current;
  };
  QList<Keyed> keyed;
  const ListSelection& selection = EditableSelection(kind);
  for (int i = 0; i < rows.size(); ++i)
    keyed.append({rows[i], selection.IsSelected(i), selection.Focused == i, CurrentIndex(kind) == i});
  auto text = [column](const ListEntry& e) { return column == SortColumn::Name ? e.Name : e.Location; };
  // stable_sort keeps rows with equal keys in their previous order. The descending test uses c >
  // 0, so ties also keep their order.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    const int c = collator.compare(text(a.Row), text(b.Row));
    return descending ? c > 0 : c < 0;
  });
  ListSelection sorted;
  for (int i = 0; i < keyed.size(); ++i) {
    rows[i] = keyed[i].Row;
    if (keyed[i].Selected) sorted.Rows.append(i);
    if (keyed[i].Focused) sorted.Focused = i;
    // When no row was current, no index is set.
    if (keyed[i].Current) SetCurrentIndex(kind, i);
  }
  EditableSelection(kind) = sorted;
  if (!view_) return;
  view_->ShowListRows(kind);
  view_->RefreshListHeader(kind);
}

QString ListEditor::SelectedRowFolder(ListKind kind) const {
  const ListSelection& selection = Selection(kind);
  const int row = selection.Focused >= 0 ? selection.Focused : selection.Rows.value(0, -1);
  if (row < 0 || row >= Rows(kind).size()) return QString();
  // Folder rows give their resolved folder; music rows give the folder that holds the resolved
  // file.
  if (kind == ListKind::Folders) return library_.FolderEntryPath(Rows(kind)[row]);
  return ParentPart(library_.BgmEntryPath(Rows(kind)[row]));
}

QString ListEditor::PrepareDataFolder(ListKind kind) const {
  const QString folder = library_.CurrentSlideshowFolder() +
                         (kind == ListKind::Folders ? kImageDataFolderName : kMusicDataFolderName);
  // In CD-play mode no folder is created, but the path is still returned.
  if (library_.Mode() != RunMode::CdPlay) CreateFolder(folder);
  return folder;
}

// ---- other inputs -----------------------------------------------------------------------

void ListEditor::FolderListClicked() {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  const QList<ListEntry>& rows = Rows(ListKind::Folders);
  if (rows.isEmpty()) return;
  ListSelection& selection = EditableSelection(ListKind::Folders);
  // One selected row becomes current. With several, the focused row does, or row 0 when none is
  // focused. With none, row 0 is selected and becomes current.
  int row = 0;
  if (selection.Rows.size() == 1)
    row = selection.Rows.first();
  else if (selection.Rows.size() > 1 && selection.Focused >= 0)
    row = selection.Focused;
  if (selection.Rows.isEmpty()) selection = ListSelection{{0}, 0};
  // Only a change of the current row rebuilds the images.
  if (row != library_.CurrentFolderIndex()) {
    library_.SetCurrentFolderIndex(row);
    RebuildImages();
  }
  if (view_) view_->ShowListSelection(ListKind::Folders);
}

void ListEditor::ArrowKey(ListKind kind, bool up) {
  // Checks busy_ itself instead of holding a BusyScope; FolderListClicked, called below, takes its
  // own.
  if (busy_) return;
  const ListSelection& selection = EditableSelection(kind);
  const int from = selection.Focused >= 0 ? selection.Focused : selection.Rows.value(0, -1);
  if (from < 0) return;
  const int to = up ? from - 1 : from + 1;
  if (to < 0 || to >= Rows(kind).size()) return;
  // The selection is replaced first, so FolderListClicked then finds exactly this one row.
  EditableSelection(kind) = ListSelection{{to}, to};
  if (kind == ListKind::Folders) {
    FolderListClicked();
  } else {
    library_.SetCurrentBgmIndex(to);
  }
  if (view_) {
    view_->ShowListSelection(kind);
    view_->RefreshListHeader(kind);
  }
}

void ListEditor::AddDropped(const DroppedItems& items) {
  BusyScope busy(busy_);
  if (!busy.Entered()) return;
  // The folder list is handled first, so when both lists gain rows, the music tab is the one shown
  // last.
  if (!items.ImageFolders.isEmpty()) {
    if (view_) view_->OpenOptionsPanel();
    QList<ListEntry> entries;
    for (const QString& folder : items.ImageFolders) entries.append(FolderEntryFor(folder));
    AppendRows(ListKind::Folders, entries);
    ShowListAfterCommand(ListKind::Folders);
  }
  if (!items.MusicFiles.isEmpty()) {
    if (view_) view_->OpenOptionsPanel();
    QList<ListEntry> entries;
    for (const QString& file : items.MusicFiles) entries.append(MusicEntryFor(file));
    AppendRows(ListKind::Music, entries);
    ShowListAfterCommand(ListKind::Music);
  }
}

// ---- button states ---------------------------------------------------------------------

ListButtonStates ListEditor::ButtonStates(ListKind kind) const {
  const ListCutState& cut = library_.CutState();
  const QString& own = kind == ListKind::Folders ? cut.FolderCutAnchor : cut.BgmCutAnchor;
  const QString& other = kind == ListKind::Folders ? cut.BgmCutAnchor : cut.FolderCutAnchor;
  ListButtonStates s;
  // While this list holds a cut anchor, Paste is the only button that can be enabled, and only
  // once the cut has armed it.
  if (!own.isEmpty()) {
    s.Paste = cut.PasteArmed;
    return s;
  }
  // Add and Explorer stay enabled even for an empty list.
  s.Add = s.Explorer = true;
  if (Rows(kind).isEmpty()) return s;
  s.Up = s.Down = s.DelSame = s.Del = s.Clear = s.Reload = true;
  // Cut is disabled while the other list has a cut waiting, because the two lists share one
  // buffer.
  s.Cut = other.isEmpty();
  return s;
}
