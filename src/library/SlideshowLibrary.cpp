/*
 * Holds the loaded slideshow: its name, its row in the catalog, its options, its folder and BGM
 * lists and the images of the current folder, and tells the optional view after each change.
 * LoadSlideshow is the entry point. It reads the options, then both lists with their resume
 * points, then builds the current folder's images and selects or appends the name in the catalog.
 * The save methods write the two list files and the options file only outside CD-play mode and
 * only when the slideshow folder is not reached through a symbolic link.
 */
#include "library/SlideshowLibrary.h"

#include <QFileInfo>

#include <algorithm>

#include "library/AppSettings.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTexts.h"
#include "library/ListFiles.h"
#include "library/OptionItems.h"
#include "library/SlideshowLibraryView.h"
#include "library/SlideshowOptionsFile.h"
#include "library/WindowCaption.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SymbolicLinks.h"
#include "platform/UserDialogs.h"

namespace {

// Untitled names are tried with numbers 1 up to this count, written three digits wide: 1 gives the
// base name plus "001".
constexpr int kUntitledCount = 100;

// False when the slideshow folder is a symbolic link (or lies behind one):
// nothing is written through a link out of the program's own folders.
bool IsOwnFolder(const QString& slideshowFolder, const QString& programFolder) {
  return CheckLinks(slideshowFolder, SlideshowRoot(programFolder)) == LinkCheck::None;
}

// The folder order resumes where it stopped for these two orders only.
bool ResumesFromSelection(int order) { return order == kOrderFromSelected || order == kOrderLoopOrAll; }

}  // namespace

// The program folder is kept with a trailing separator, so names can be appended to it directly.
SlideshowLibrary::SlideshowLibrary(QString programFolder, UserDialogs& dialogs)
    : programFolder_(WithTrailingSeparator(programFolder)), dialogs_(dialogs) {}

QString SlideshowLibrary::CurrentSlideshowFolder() const { return SlideshowFolderPath(programFolder_, name_); }

QString SlideshowLibrary::SlideIniPath() const { return CurrentSlideshowFolder() + kSlideIniName; }

QString SlideshowLibrary::FolderEntryPath(const ListEntry& entry) const {
  return ResolveFolderEntryPath(entry, CurrentSlideshowFolder());
}

QString SlideshowLibrary::BgmEntryPath(const ListEntry& entry) const {
  return ResolveBgmEntryPath(entry, CurrentSlideshowFolder());
}

void SlideshowLibrary::ProcessPendingMessages() { dialogs_.ProcessPendingMessages(); }

// The selection survives but is clamped to the new list. With 5 names and index 7 it becomes 4; an
// index of -1 stays -1, and an empty catalog always gives -1.
void SlideshowLibrary::SetCatalog(QStringList names) {
  catalog_ = std::move(names);
  catalogIndex_ = catalog_.isEmpty() ? -1 : std::min<int>(catalogIndex_, catalog_.size() - 1);
  if (view_) view_->CatalogChanged();
}

bool SlideshowLibrary::SaveCatalog() {
  // CD-play mode writes nothing and counts as success; outside it, the root is created first so
  // the catalog file has a folder to go into.
  if (mode_ == RunMode::CdPlay) return true;
  CreateFolder(SlideshowRoot(programFolder_));
  return WriteListFile(SlideshowCatalogPath(programFolder_), catalog_, dialogs_);
}

// The first number whose folder does not exist is used. When 001 to 100 all exist, the bare base
// name is returned.
QString SlideshowLibrary::CreateUntitledSlideshow() {
  for (int n = 1; n <= kUntitledCount; ++n) {
    const QString candidate = kUntitledBaseName + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    const QString folder = WithoutTrailingSeparator(SlideshowFolderPath(programFolder_, candidate));
    if (QFileInfo::exists(folder)) continue;
    // A read-only medium gets the name without its folder.
    if (mode_ != RunMode::CdPlay) CreateFolder(folder);
    return candidate;
  }
  return kUntitledBaseName;
}

void SlideshowLibrary::LoadSlideshow(const QString& requestedName) {
  // loaded_ stays false for the whole load and becomes true only at the end; SwitchTo ignores
  // requests while it is false.
  loaded_ = false;
  // An empty name, or one that would lie outside the library, makes a new
  // untitled slideshow.
  name_ = IsValidSlideshowName(requestedName) ? requestedName : CreateUntitledSlideshow();

  if (!currentFolderImages_.isEmpty()) {
    currentFolderImages_.clear();
    currentImageIndex_ = 0;
    if (view_) view_->CurrentFolderImagesChanged();
  }

  // Options come before the lists because the resume points use cbDir, cbImg, cbBGM and the
  // LastPlay paths.
  ReadSlideshowOptions();

  // Clearing these flags makes the coming loads and the image build count as first, so each resume
  // point is applied once per loaded slideshow.
  folderListLoaded_ = false;
  folderImagesBuilt_ = false;
  bgmListLoaded_ = false;
  LoadFolderList();
  LoadBgmList();

  if (view_) view_->ResetPlayState();
  cut_.Clear();

  BuildCurrentFolderImages();
  if (view_) {
    if (currentFolderImages_.isEmpty()) {
      view_->ShowStartHint(kStartHintText);
    } else {
      view_->HideStartHint();
    }
    view_->ResetPreviewPageJump();
    // The last track is handed to the player only when music is on and that file still exists;
    // otherwise the player gets an empty path.
    const bool handOver = options_.UseBGM && FileExists(options_.LastPlayBGM);
    view_->PrepareMusicPlayer(handOver ? options_.LastPlayBGM : QString());
  }

  // A name not yet in the catalog, such as a new untitled one, is appended and selected.
  catalogIndex_ = catalog_.indexOf(name_);
  if (catalogIndex_ < 0) {
    catalog_.append(name_);
    catalogIndex_ = catalog_.size() - 1;
  }
  if (view_) {
    view_->CatalogChanged();
    view_->SetCurrentSlideshowLabel(kCurrentSlideshowLabelPrefix + name_);
    view_->SetCaption(SlideshowCaption(mode_, name_));
  }

  loaded_ = true;
  // Before DisplayWindowCreated has run, colours are not read here; that method reads them itself.
  if (displayCreated_) ReadDisplayColours();
}

// Every catalog row equal to the old name is renamed. This touches only memory and the view; the
// caller renames the folder on disk and saves the catalog.
void SlideshowLibrary::RenameCurrent(const QString& newName) {
  const QString oldName = name_;
  name_ = newName;
  for (QString& row : catalog_) {
    if (row == oldName) row = newName;
  }
  if (catalogIndex_ < 0) catalogIndex_ = catalog_.indexOf(newName);
  if (!view_) return;
  view_->CatalogChanged();
  view_->SetCurrentSlideshowLabel(kCurrentSlideshowLabelPrefix + name_);
  view_->SetCaption(SlideshowCaption(mode_, name_));
}

void SlideshowLibrary::ReadSlideshowOptions() {
  const IniFile ini(SlideIniPath());
  ::ReadSlideshowOptions(ini, options_, &dialogs_);
  if (view_) view_->OptionsChanged();
}

void SlideshowLibrary::LoadFolderList() {
  folders_ = ReadFolderListFile(CurrentSlideshowFolder() + kFolderListName, CurrentSlideshowFolder(), &dialogs_);
  currentFolderIndex_ = folders_.isEmpty() ? -1 : 0;
  // Later reloads of the same slideshow start at row 0 without looking at the resume point.
  const bool firstLoad = !folderListLoaded_;
  folderListLoaded_ = true;
  if (firstLoad && !folders_.isEmpty()) ApplyFolderResumePoint();
  if (view_) view_->FolderListChanged();
}

void SlideshowLibrary::ApplyFolderResumePoint() {
  // Resuming needs folder order "from selected" or "loop", an image order other than shuffle-all,
  // and a LastPlayDir that still exists. Paths must match exactly as resolved.
  if (!ResumesFromSelection(options_.cbDir) || options_.cbImg == kOrderLoopOrAll) return;
  if (!FolderExists(options_.LastPlayDir)) return;
  for (int i = 0; i < folders_.size(); ++i) {
    if (FolderEntryPath(folders_[i]) == options_.LastPlayDir) {
      currentFolderIndex_ = i;
      return;
    }
  }
}

void SlideshowLibrary::LoadBgmList() {
  bgms_ = ReadBgmListFile(CurrentSlideshowFolder() + kBgmListName, CurrentSlideshowFolder(), &dialogs_);
  currentBgmIndex_ = bgms_.isEmpty() ? -1 : 0;
  const bool firstLoad = !bgmListLoaded_;
  bgmListLoaded_ = true;
  if (firstLoad && !bgms_.isEmpty()) ApplyBgmResumePoint();
  if (view_) view_->BgmListChanged();
}

void SlideshowLibrary::ApplyBgmResumePoint() {
  // The track resumes only for music order "from selected" or "loop" and only when LastPlayBGM
  // still exists.
  if (!ResumesFromSelection(options_.cbBGM) || !FileExists(options_.LastPlayBGM)) return;
  for (int i = 0; i < bgms_.size(); ++i) {
    if (BgmEntryPath(bgms_[i]) == options_.LastPlayBGM) {
      currentBgmIndex_ = i;
      return;
    }
  }
}

void SlideshowLibrary::BuildCurrentFolderImages() {
  const bool firstBuild = !folderImagesBuilt_;
  folderImagesBuilt_ = true;
  // Each present folder without images is reported and its row removed, and the next row moves
  // into the current index. Example: rows A (empty) and B (images), current 0: A is reported and
  // removed, B becomes row 0, and its images are shown.
  while (!folders_.isEmpty()) {
    currentFolderImages_.clear();
    // The clamp turns -1, left by an earlier empty list, or an index past the end into a valid
    // row.
    currentFolderIndex_ = std::clamp<int>(currentFolderIndex_, 0, folders_.size() - 1);
    const QString path = FolderEntryPath(folders_[currentFolderIndex_]);
    // A folder that is not there (its drive not attached) keeps its row and
    // shows no pictures; play passes over it.
    if (!FolderExists(path)) break;
    QStringList images = ListFolderImages(path, FolderContent::Images);
    if (!images.isEmpty()) {
      currentFolderImages_ = std::move(images);
      currentImageIndex_ = 0;
      // Only on the first build does the image index jump to LastPlayName, and only when that file
      // is in this folder.
      if (firstBuild && ResumesFromSelection(options_.cbDir) && options_.cbImg == kOrderFromSelected &&
          FileExists(options_.LastPlayName)) {
        const int position = currentFolderImages_.indexOf(options_.LastPlayName);
        if (position >= 0) currentImageIndex_ = position;
      }
      if (view_) view_->CurrentFolderImagesChanged();
      return;
    }
    dialogs_.ShowInformation(NoImagesInFolderMessage(path));
    RemoveCurrentFolderRow();
  }
  // An empty list has no current folder and so no images.
  currentFolderImages_.clear();
  currentImageIndex_ = 0;
  if (view_) view_->CurrentFolderImagesChanged();
}

void SlideshowLibrary::ClearCurrentFolderImages() {
  currentFolderImages_.clear();
  currentFolderIndex_ = -1;
  currentImageIndex_ = 0;
  if (view_) view_->CurrentFolderImagesChanged();
}

// Needs a valid current index, which BuildCurrentFolderImages has clamped. Example: with 3 rows
// and index 2, the index becomes min(2, 1) = 1.
void SlideshowLibrary::RemoveCurrentFolderRow() {
  // The row after the removed one takes its place; at the end, the new last row.
  folders_.removeAt(currentFolderIndex_);
  currentFolderIndex_ = folders_.isEmpty() ? -1 : std::min<int>(currentFolderIndex_, folders_.size() - 1);
  if (view_) view_->FolderListChanged();
}

bool SlideshowLibrary::EnsureSlideshowFolder() {
  // A slideshow whose folder was deleted meanwhile gets it back, so nothing
  // the user set is lost.
  const QString folder = WithoutTrailingSeparator(CurrentSlideshowFolder());
  // A folder reached through a link is refused before anything is created, with the same message
  // as a failed create.
  if (!IsOwnFolder(CurrentSlideshowFolder(), programFolder_)) {
    dialogs_.ShowError(CannotWriteMessage(folder));
    return false;
  }
  if (CreateFolder(folder)) return true;
  dialogs_.ShowError(CannotWriteMessage(folder));
  return false;
}

bool SlideshowLibrary::SaveSlideshow() {
  if (mode_ == RunMode::CdPlay || !HasCurrentSlideshow()) return true;
  if (!EnsureSlideshowFolder()) return false;
  // Each write runs even after an earlier failure, since the call stands left of &&.
  bool ok = SaveFolderList();
  ok = SaveBgmList() && ok;
  ok = WriteSlideshowOptions() && ok;
  return ok;
}

bool SlideshowLibrary::SaveFolderList() {
  if (mode_ == RunMode::CdPlay || !HasCurrentSlideshow()) return true;
  // A linked folder fails here without a message of its own.
  if (!IsOwnFolder(CurrentSlideshowFolder(), programFolder_)) return false;
  return WriteListFile(CurrentSlideshowFolder() + kFolderListName, FolderListLines(folders_, &dialogs_), dialogs_);
}

bool SlideshowLibrary::SaveBgmList() {
  if (mode_ == RunMode::CdPlay || !HasCurrentSlideshow()) return true;
  if (!IsOwnFolder(CurrentSlideshowFolder(), programFolder_)) return false;
  return WriteListFile(CurrentSlideshowFolder() + kBgmListName, BgmListLines(bgms_, &dialogs_), dialogs_);
}

bool SlideshowLibrary::WriteSlideshowOptions() {
  if (mode_ == RunMode::CdPlay || !HasCurrentSlideshow()) return true;
  if (!IsOwnFolder(CurrentSlideshowFolder(), programFolder_)) return false;
  IniFile ini(SlideIniPath());
  ::WriteSlideshowOptions(ini, options_, &dialogs_);
  if (ini.Save()) return true;
  dialogs_.ShowError(CannotWriteMessage(ini.Path()));
  return false;
}

void SlideshowLibrary::DisplayWindowCreated(const QString& settingsVersion) {
  // Colours are read first and then reset when the settings come from an older version.
  // displayCreated_ is set last, so later loads re-read the colours.
  ReadDisplayColours();
  if (IsOlderSettingsVersion(settingsVersion)) ResetDisplayColours();
  displayCreated_ = true;
}

void SlideshowLibrary::ReadDisplayColours() {
  // Without a current slideshow the colours stay as they are, but the view is still told.
  if (HasCurrentSlideshow()) {
    const IniFile ini(SlideIniPath());
    ::ReadDisplayColours(ini, options_.Colours);
  }
  if (view_) view_->DisplayColoursChanged();
}

void SlideshowLibrary::ResetDisplayColours() {
  ::ResetDisplayColours(options_);
  if (view_) view_->DisplayColoursChanged();
}
