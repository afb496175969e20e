/*
 * Builds the folder, music and image play lists from the options' marked rows, and predicts the
 * first image of the next pass. StartPlayLists first checks that some folder is marked and that
 * each list whose order starts at the selection has exactly one selected, marked row. It then
 * builds the music list, then the folder list, then the image list; the image list reads
 * FolderPlayList and FolderPlayIndex, so it must come after the folder list. The folder and music
 * builders share CollectMarked (gather paths) and PlaceInOrder (order them and pick the start).
 * Abandon closes the progress window and shows the reason whenever a start is refused.
 */
#include "engine/PlayListBuilder.h"

#include <algorithm>

#include "engine/LoadingLabel.h"
#include "engine/PlayListTexts.h"
#include "engine/ShuffleCopy.h"
#include "library/OptionItems.h"
#include "platform/Paths.h"
#include "platform/ProgressWindow.h"
#include "platform/Random.h"
#include "platform/UserDialogs.h"

namespace {

// True for both orders that begin at the selected row; only these orders note the selection.
bool StartsAtSelection(int order) { return order == kOrderFromSelected || order == kOrderLoopOrAll; }

// The resolved paths of the marked rows and the position, among them, of the
// selected row (-1 when none is noted or the order does not ask for it).
struct Collected {
  QStringList paths;
  int selected = -1;
};

// Walks the rows in order and resolves each checked row. selected counts only checked rows, so it
// is the selected row's index in paths. Example: checked flags [yes, no, yes] with row 2 selected
// give selected = 1. A selected row that is unchecked leaves -1, and when several checked rows are
// selected the last one wins.
template <typename Resolve>
Collected CollectMarked(const QList<ListEntry>& rows, const QList<int>& selectedRows, int order, Resolve resolve,
                        UserDialogs& dialogs) {
  Collected c;
  int marked = 0;
  for (int row = 0; row < rows.size(); ++row) {
    const ListEntry& entry = rows[row];
    if (entry.IsChecked) {
      c.paths << resolve(entry);
      if (StartsAtSelection(order)) {
        if (selectedRows.contains(row)) c.selected = marked;
        ++marked;
      }
    }
    // Runs for every row, checked or not, so long lists let pending messages through.
    dialogs.ProcessPendingMessages();
  }
  return c;
}

// Orders the collected paths into target; returns the start index.
int PlaceInOrder(const Collected& c, int order, QStringList& target, UserDialogs& dialogs) {
  // target starts empty on every path, including an empty paths list.
  target.clear();
  // A single path is taken as it is and starts at 0, even under shuffle.
  if (c.paths.size() == 1) {
    target = c.paths;
    return 0;
  }
  // A shuffled list always starts at its first entry; the selection is ignored.
  if (order == kOrderShuffle) {
    ShuffleCopy(c.paths, target, &dialogs);
    return 0;
  }
  target = c.paths;
  // No row noted (image order 3 does not check the folder selection): the first.
  return StartsAtSelection(order) && c.selected >= 0 ? c.selected : 0;
}

// Closes the progress window first, if it is open, and then shows the message.
void Abandon(const QString& message, PlayListEnvironment& env) {
  if (env.Progress && env.Progress->IsShowing()) env.Progress->Close();
  env.Dialogs.ShowInformation(message);
}

}  // namespace

// The checks run in order: several selected rows, then none or an index outside rows, then an
// unchecked row. Example: selectedRows {3} with three rows reports "none selected". The message is
// built as prefix phrase, a CR, the problem, two CRs and the hint.
QString CheckListSelection(const QList<ListEntry>& rows, const QList<int>& selectedRows, const QString& prefix,
                           const QString& subject) {
  QString problem, hint;
  if (selectedRows.size() >= 2) {
    problem = subject + kManySelectedProblem;
    hint = kSelectOneHint;
  } else if (selectedRows.isEmpty() || selectedRows[0] < 0 || selectedRows[0] >= rows.size()) {
    problem = subject + kNoneSelectedProblem;
    hint = kSelectOneHint;
  } else if (!rows[selectedRows[0]].IsChecked) {
    problem = subject + kSelectedUncheckedProblem;
    hint = kCheckSelectedHint;
  } else {
    return QString();
  }
  return QStringLiteral("オプションの") + prefix + QStringLiteral("になっていますが") + QStringLiteral("\r") + problem +
         QStringLiteral("\r\r") + hint;
}

void BuildFolderPlayList(PlayLists& lists, const PlayListSources& s, PlayListEnvironment& env) {
  const Collected c = CollectMarked(
      s.Folders, s.SelectedFolderRows, s.FolderOrder,
      [&](const ListEntry& e) { return ResolveFolderEntryPath(e, s.SlideshowFolder); }, env.Dialogs);
  lists.FolderPlayIndex = PlaceInOrder(c, s.FolderOrder, lists.FolderPlayList, env.Dialogs);
}

void BuildBgmPlayList(PlayLists& lists, const PlayListSources& s, PlayListEnvironment& env) {
  const Collected c = CollectMarked(
      s.Bgms, s.SelectedBgmRows, s.MusicOrder,
      [&](const ListEntry& e) { return ResolveBgmEntryPath(e, s.SlideshowFolder); }, env.Dialogs);
  lists.BgmPlayIndex = PlaceInOrder(c, s.MusicOrder, lists.BgmPlayList, env.Dialogs);
}

// When FolderPlayList is empty, nothing is touched, not even CurrentImageIndex. Under LoopOrAll
// the images of every folder are gathered in list order and shuffled together; if there are none,
// the list stays empty and NextFolder is not called.
void BuildImagePlayList(PlayLists& lists, int imageOrder, PlayListEnvironment& env) {
  if (lists.FolderPlayList.isEmpty()) return;
  lists.ImagePlayList.clear();
  lists.CurrentImageIndex = 0;
  if (imageOrder == kOrderLoopOrAll) {
    QStringList all;
    for (const QString& folder : lists.FolderPlayList) {
      all << ListFolderImages(folder, FolderContent::Images);
      env.Dialogs.ProcessPendingMessages();
    }
    if (!all.isEmpty()) ShuffleCopy(all, lists.ImagePlayList, &env.Dialogs);
    return;
  }
  const int index = lists.FolderPlayIndex;
  // A FolderPlayIndex outside the list is treated like a folder without images.
  const QStringList images = index >= 0 && index < lists.FolderPlayList.size()
                                 ? ListFolderImages(lists.FolderPlayList[index], FolderContent::Images)
                                 : QStringList();
  if (!images.isEmpty()) {
    if (imageOrder == kOrderShuffle) ShuffleCopy(images, lists.ImagePlayList, &env.Dialogs);
    else lists.ImagePlayList = images;
    return;
  }
  // The next-folder command needs both hooks set and the display showing. During StartPlayLists,
  // before the display is up, the list simply stays empty.
  if (env.DisplayShowing && env.DisplayShowing() && env.NextFolder) env.NextFolder();
}

bool StartPlayLists(PlayLists& lists, const PlayListSources& s, PlayListEnvironment& env) {
  // An empty folder list refuses silently: no message and no progress window.
  if (s.Folders.isEmpty()) return false;
  bool anyMarked = false;
  for (const ListEntry& e : s.Folders) anyMarked = anyMarked || e.IsChecked;
  if (!anyMarked) {
    Abandon(kNoMarkedFolderText, env);
    return false;
  }
  env.Dialogs.ProcessPendingMessages();
  // The window opens only after the marked-folder check, so that first refusal has no window to
  // close.
  if (env.Progress) env.Progress->Open(kListProgressTitle, kBgmListProgressText, false);

  // The music list is reset even when music is off, so it stays empty then.
  lists.BgmPlayList.clear();
  lists.BgmPlayIndex = 0;
  if (s.UseBgm && !s.Bgms.isEmpty()) {
    if (StartsAtSelection(s.MusicOrder)) {
      const QString prefix = s.MusicOrder == kOrderFromSelected ? kBgmFromSelectedPrefix : kBgmLoopPrefix;
      const QString problem = CheckListSelection(s.Bgms, s.SelectedBgmRows, prefix, kBgmListSubject);
      if (!problem.isEmpty()) {
        Abandon(problem, env);
        return false;
      }
    }
    BuildBgmPlayList(lists, s, env);
  }

  if (env.Progress) env.Progress->SetText(kImageListProgressText);
  // Under image order LoopOrAll the folder selection is not checked. If no marked row is selected,
  // PlaceInOrder falls back to index 0.
  if (s.ImageOrder != kOrderLoopOrAll && StartsAtSelection(s.FolderOrder)) {
    const QString prefix = s.FolderOrder == kOrderFromSelected ? kFolderFromSelectedPrefix : kFolderLoopPrefix;
    const QString problem = CheckListSelection(s.Folders, s.SelectedFolderRows, prefix, kFolderListSubject);
    if (!problem.isEmpty()) {
      Abandon(problem, env);
      return false;
    }
  }
  BuildFolderPlayList(lists, s, env);
  const int savedImageIndex = s.PreviewImageIndex;
  if (!StartsAtSelection(s.FolderOrder)) lists.FolderPlayIndex = 0;
  BuildImagePlayList(lists, s.ImageOrder, env);
  // Needed because BuildImagePlayList leaves the index alone when it returns early.
  lists.CurrentImageIndex = 0;
  // Example: the preview showed index 7 and this folder holds 5 images, so the show starts at 4. A
  // negative saved index starts at 0.
  if (StartsAtSelection(s.FolderOrder) && s.ImageOrder == kOrderFromSelected && !lists.ImagePlayList.isEmpty()) {
    // The preview may have shown a longer folder: start at this one's last image then.
    lists.CurrentImageIndex = std::clamp(savedImageIndex, 0, static_cast<int>(lists.ImagePlayList.size()) - 1);
  }
  if (env.Progress) env.Progress->Close();
  return true;
}

// Shows the label with the making-list text, resized and centred, while the shuffle runs. It then
// restores the saved text and resizes and centres the label again for it.
void ReshuffleAllImages(PlayLists& lists, LoadingLabel& label, UserDialogs& dialogs) {
  const QString saved = label.Text();
  label.SetText(kMakingListText);
  label.Enlarge(10, 10);
  label.CentreOnMonitor();
  label.Show();
  // A copy is taken because the list is cleared and refilled from it.
  const QStringList images = lists.ImagePlayList;
  lists.ImagePlayList.clear();
  ShuffleCopy(images, lists.ImagePlayList, &dialogs);
  label.Hide();
  label.SetText(saved);
  label.Enlarge(10, 10);
  label.CentreOnMonitor();
}

// Gives an empty result for LoopOrAll, whose list mixes every folder, and for an index outside
// FolderPlayList. Under shuffle, PeekRandom chooses the index that ShuffleCopy's first draw would
// pick; under any other order the folder's first image is returned.
QString PeekFirstBuiltImage(const PlayLists& lists, int folderIndex, int imageOrder) {
  if (imageOrder == kOrderLoopOrAll || folderIndex < 0 || folderIndex >= lists.FolderPlayList.size()) return {};
  const QStringList images = ListFolderImages(lists.FolderPlayList[folderIndex], FolderContent::Images);
  if (images.isEmpty()) return {};
  // ShuffleCopy's first draw picks the first image of a shuffled list.
  return images.at(imageOrder == kOrderShuffle ? PeekRandom(static_cast<int>(images.size())) : 0);
}

QString PeekFirstReshuffledImage(const PlayLists& lists) {
  if (lists.ImagePlayList.isEmpty()) return {};
  // A reshuffle keeps the list's size, so PeekRandom over the current size matches its first draw.
  return lists.ImagePlayList.at(PeekRandom(static_cast<int>(lists.ImagePlayList.size())));
}
