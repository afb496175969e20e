#include "engine/SlideshowEngine.h"

#include <QFileInfo>

#include "bitmap/DisplaySurface.h"
#include "display/ExifLines.h"
#include "music/MusicLabel.h"
#include "filters/DrawShuffleFilter.h"
#include "transitions/IncreaseFilterChoice.h"
#include "library/OptionItems.h"
#include "library/SlideshowLibrary.h"
#include "platform/Paths.h"

namespace {

// The row of the list that is the n-th marked row (counting from 0), or -1.
int RowOfMarked(const QList<ListEntry>& rows, int n) {
  int marked = 0;
  for (int row = 0; row < rows.size(); ++row) {
    if (!rows[row].IsChecked) continue;
    if (marked++ == n) return row;
  }
  return -1;
}

}  // namespace

SlideshowEngine::SlideshowEngine(SlideshowLibrary& library, MusicPlayer& player, SlideshowWindows windows)
    : library_(library),
      player_(player),
      windows_(std::move(windows)),
      env_{*windows_.Dialogs, windows_.Progress, [this] { return windows_.Display->IsShowing(); },
           [] { /* the slideshow control moves on to the next folder itself */ }},
      show_(*windows_.Surface, *windows_.Dialogs, *windows_.Pacing, exif_),
      pile_(*windows_.Surface, *windows_.Pacing, *windows_.Dialogs) {
  exif_.OnError = [](int) { return false; };  // metadata failures are silent
  if (windows_.Post) {
    decoder_ = std::make_unique<BackgroundDecoder>(*windows_.Post);
    // On screen the next picture is read while the slide on show moves or a
    // transition runs: the reading gives way. A film waits for it instead.
    if (!windows_.Film) decoder_->GiveWayToTheWindow();
    show_.Decoder = decoder_.get();
  }
  show_.Presenter = windows_.Motion;

  BgmControllerHooks hooks;
  hooks.refreshLabels = [this] { labels_->LayOutLabels(); };
  hooks.showPlayState = [this](const QString& text) {
    windows_.Boxes->SetBoxText(LabelBox::State, windows_.Film ? FilmStateText() : text);
  };
  hooks.stopArtworkTimer = [this] { artwork_->StopTimer(); };
  hooks.setTimerReady = [this](bool ready) { control_->SetTimerReady(ready); };
  hooks.slideshowPaused = [this] { return control_->State() == PlayState::Paused; };
  bgm_ = std::make_unique<BgmController>(player_, lists_, *windows_.Timers, std::move(hooks));

  labels_ = std::make_unique<LabelController>(
      [this]() -> SlideshowOptions& { return library_.Options(); },
      [this](const SlidePlace& slide) { return LabelFactsFor(slide); }, *windows_.Measure, *windows_.Boxes,
      *windows_.Timers, *windows_.Pacing);

  artwork_ = std::make_unique<ArtworkDisplay>(*bgm_, *windows_.Timers, *windows_.Pacing, *windows_.Dialogs, [this] {
    const SlideshowOptions& o = Options();
    ArtworkFacts f;
    f.ArtShown = o.Art;
    f.UseBgm = o.UseBGM;
    f.BgmPlayListEmpty = lists_.BgmPlayList.isEmpty();
    f.SlideshowPaused = control_ && control_->State() == PlayState::Paused;
    f.ArtName = o.ArtName;
    f.ArtSize = o.ArtSize;
    f.ArtEffect = o.ArtEffect;
    return f;
  });
  artwork_->SetView(windows_.Artwork);
  artwork_->SetScreen(&show_.ScreenBitmap, [this] { show_.CatchUpScreen(); });

  show_.LayOutLabels = [this] {
    // A pair is counted with its second picture; the names and Exif facts
    // stay those of the first.
    if (show_.ShowsPair()) {
      SlidePlace place = labels_->CurrentSlide();
      place.ImageIndex = show_.CurrentSlide().Place.ImageIndex + 1;
      labels_->SetSlide(place);
    }
    labels_->LayOutLabels();
  };
  show_.ShowWithIncrease = [this](ImageShow& show) {
    const SlideshowOptions& o = Options();
    // The print's long side is set in logical pixels, like the labels: on a
    // scaled desktop the print keeps its look on the device-pixel screen.
    const QSize logical = windows_.MonitorSize();
    const QSize device = ScreenPixels();
    const int longSide = device == logical || logical.width() <= 0
                             ? o.PhotoLongSize
                             : static_cast<int>(static_cast<std::int64_t>(o.PhotoLongSize) * device.width() /
                                                logical.width());
    pile_.ShowWithIncrease(show, IncreaseSettings{longSide, o.IncFrame, o.IncRotate, increaseFilter_});
  };

  // Draws a moving slide's frames, at the display's refresh rate up to 60 a
  // second (set as each moving slide starts). Made before the slide control, whose
  // timer stays the last one made.
  motionTimer_ = windows_.Timers->CreateTimer();
  motionTimer_->SetInterval(kMotionFrameMs);
  motionTimer_->SetHandler([this] {
    if (control_->State() != PlayState::Playing || !show_.MotionActive()) {
      motionTimer_->Stop();
      return;
    }
    show_.DrawMotionFrame();
  });

  SlideControlPorts ports;
  ports.PlayLists = this;
  ports.Pictures = this;
  ports.Effects = this;
  ports.Music = this;
  ports.Preview = this;
  ports.Display = windows_.Display;
  ports.Labels = labels_.get();
  ports.Shell = windows_.Shell;
  ports.Saver = windows_.Saver;
  ports.Dialogs = windows_.Dialogs;
  ports.Timers = windows_.Timers;
  ports.Options = [this]() -> const SlideshowOptions& { return Options(); };
  control_ = std::make_unique<SlideControl>(std::move(ports));
}

SlideshowEngine::~SlideshowEngine() = default;

const SlideshowOptions& SlideshowEngine::Options() const { return library_.Options(); }

// ---- play lists -------------------------------------------------------------

const FolderList& SlideshowEngine::PlayedFolders() const {
  return oneOffFolders_ ? *oneOffFolders_ : library_.Folders();
}

void SlideshowEngine::PlayFoldersInstead(const QStringList& folders) {
  FolderList rows;
  for (const QString& folder : folders) {
    const QString path = WithoutTrailingSeparator(folder);
    rows.append(ListEntry{true, NamePart(path), ParentPart(path)});
  }
  oneOffFolders_ = rows;
}

void SlideshowEngine::EmptyFolderPlayList() {
  lists_.FolderPlayList.clear();
  oneOffFolders_.reset();
}

int SlideshowEngine::FolderListRowCount() const { return static_cast<int>(PlayedFolders().size()); }

int SlideshowEngine::MarkedFolderRowCount() const {
  int n = 0;
  for (const ListEntry& e : PlayedFolders()) n += e.IsChecked ? 1 : 0;
  return n;
}

bool SlideshowEngine::StartPlayLists() {
  const SlideshowOptions& o = Options();
  PlayListSources sources;
  sources.Folders = PlayedFolders();
  sources.Bgms = library_.Bgms();
  // Folders played instead of the list start at their first folder.
  if (oneOffFolders_) sources.SelectedFolderRows = {0};
  else if (windows_.SelectedFolderRows) sources.SelectedFolderRows = windows_.SelectedFolderRows();
  if (windows_.SelectedBgmRows) sources.SelectedBgmRows = windows_.SelectedBgmRows();
  sources.FolderOrder = o.cbDir;
  sources.ImageOrder = o.cbImg;
  sources.MusicOrder = o.cbBGM;
  sources.UseBgm = o.UseBGM;
  sources.SlideshowFolder = library_.CurrentSlideshowFolder();
  sources.PreviewImageIndex = oneOffFolders_ ? 0 : library_.CurrentImageIndex();
  savedPreviewPosition_ = library_.CurrentImageIndex();
  lists_ = PlayLists{};
  if (!::StartPlayLists(lists_, sources, env_)) return false;
  bgm_->SetUseBgm(o.UseBGM);
  bgm_->SetOrder(o.cbBGM);
  bgm_->SetBgmListHasRows(!library_.Bgms().isEmpty());
  return true;
}

bool SlideshowEngine::FolderExists(int index) const {
  if (index < 0 || index >= lists_.FolderPlayList.size()) return false;
  return QFileInfo(lists_.FolderPlayList[index]).isDir();
}

bool SlideshowEngine::BuildImagePlayList() {
  ::BuildImagePlayList(lists_, Options().cbImg, env_);
  return !lists_.ImagePlayList.isEmpty();
}

QString SlideshowEngine::PeekFirstBuiltImage(int folderIndex) const {
  return ::PeekFirstBuiltImage(lists_, folderIndex, Options().cbImg);
}

void SlideshowEngine::ReshuffleAllImages() {
  ::ReshuffleAllImages(lists_, *windows_.Loading, *windows_.Dialogs);
}

void SlideshowEngine::SetCurrentImageIndex(int index) {
  // After folders played instead of the list the preview goes back to where
  // it stood before the start.
  if (oneOffFolders_ && control_->State() == PlayState::Idle) index = savedPreviewPosition_;
  lists_.CurrentImageIndex = index;
  if (control_->State() == PlayState::Idle) library_.SetCurrentImageIndex(index);
}

// ---- pictures ---------------------------------------------------------------

QSize SlideshowEngine::ScreenPixels() const {
  return windows_.MonitorPixels ? windows_.MonitorPixels() : windows_.MonitorSize();
}

void SlideshowEngine::UpdateShowSettings() {
  const QSize m = ScreenPixels();
  show_.Settings.MonitorWidth = m.width();
  show_.Settings.MonitorHeight = m.height();
  show_.Settings.Background = Options().BkColor;
  show_.Settings.IncFrame = Options().IncFrame;
  show_.Settings.SlideshowRunning = control_->State() != PlayState::Idle;
  show_.Settings.Motion = Options().Motion;
  show_.Settings.MotionMs = SlideTimerInterval(Options());
}

bool SlideshowEngine::ShowSlide(const Slide& slide) {
  UpdateShowSettings();
  // Layouts from here on tell of this slide, also when its picture cannot be
  // shown and the screen keeps the one before.
  labels_->SetSlide(slide.Place);
  const bool shown = show_.ShowSlide(slide);
  // A pair shows two entries: the play position stands on the second, so
  // the next slide is the one after it.
  // (Unless a command moved it while the show let messages run.)
  if (shown && show_.ShowsPair() && lists_.CurrentImageIndex == slide.Place.ImageIndex &&
      lists_.FolderPlayIndex == slide.Place.FolderIndex) {
    SetCurrentImageIndex(slide.Place.ImageIndex + 1);
  }
  if (show_.MotionActive() && !motionTimer_->IsActive()) {
    motionTimer_->SetInterval(MotionFrameInterval(windows_.RefreshRate ? windows_.RefreshRate() : 0));
    motionTimer_->Start();
  }
  return shown;
}

void SlideshowEngine::ClearScreenAfterStop() {
  const QSize m = ScreenPixels();
  show_.ScreenBitmap.SetSize(m.width(), m.height());
  show_.ScreenBitmap.Fill(Options().BkColor);
  windows_.Surface->PresentFrame(show_.ScreenBitmap);
  show_.ReleaseScreens();
  pile_.Release();
}

// ---- effects ----------------------------------------------------------------

int SlideshowEngine::FilterSelectorPosition() const { return Options().ImgEffect; }
int SlideshowEngine::TransitionSelectorPosition() const { return Options().SlideEffect; }

void SlideshowEngine::ShowEffects(FilterKind filter, TransitionKind transition) {
  if (windows_.ShowEffects) windows_.ShowEffects(SelectorPosition(filter), SelectorPosition(transition));
}

FilterKind SlideshowEngine::DrawShuffleFilter() {
  FilterChecks checks{};
  const auto& imgCheck = Options().ImgCheck;
  for (std::size_t i = 0; i < checks.size() && i < imgCheck.size(); ++i) checks[i] = imgCheck[i];
  FilterKind drawn = control_->ActiveFilter();  // the alternation with "なし" looks at it
  ::DrawShuffleFilter(filterBag_, checks, drawn, [this] { windows_.Dialogs->ProcessPendingMessages(); });
  filterDrawnNow_ = drawn;
  return drawn;
}

TransitionKind SlideshowEngine::DrawShuffleTransition() {
  TransitionChecks checks{};
  const auto& slideCheck = Options().SlideCheck;
  for (std::size_t i = 0; i < checks.size() && i < slideCheck.size(); ++i) checks[i] = slideCheck[i];
  const TransitionKind drawn = ::DrawShuffleTransition(transitions_, checks, show_.HasPreviousScreen, windows_.Dialogs);
  // The pile filter must suit the image filter of the coming images: the one
  // drawn at this same effect change, else the one in force.
  const FilterKind imageFilter = filterDrawnNow_.value_or(control_->ActiveFilter());
  filterDrawnNow_.reset();
  if (drawn == TransitionKind::Increase) {
    FilterChecks increaseChecks{};
    const auto& incCheck = Options().IncreaseCheck;
    for (std::size_t i = 0; i < increaseChecks.size() && i < incCheck.size(); ++i) increaseChecks[i] = incCheck[i];
    increaseFilter_ = DrawIncreaseFilter(increaseFilterBag_, increaseChecks, imageFilter);
  }
  return drawn;
}

void SlideshowEngine::EmptyEffectBags() {
  filterBag_.clear();
  transitions_.TransitionBag.clear();
  // A new slideshow starts a new round, from the pile filters checked now.
  increaseFilterBag_.clear();
  filterDrawnNow_.reset();
}

void SlideshowEngine::SetIncreaseFilterFromOptions() {
  // A pile filter selector without a selection (position -1) sets none.
  const int position = Options().IncreaseIdx;
  increaseFilter_ = position >= 0 ? std::optional(FilterKindAt(position)) : std::nullopt;
}

// ---- music ------------------------------------------------------------------

bool SlideshowEngine::MusicActive() const { return Options().UseBGM && !library_.Bgms().isEmpty(); }

void SlideshowEngine::StartBgm() { bgm_->StartBgm(); }

void SlideshowEngine::StopMusicTimers() {
  bgm_->TimerBGM().Stop();
  bgm_->TimerBGMPlayTime().Stop();
  artwork_->StopTimer();
}

void SlideshowEngine::ReturnBgmListAfterStop() {
  const int order = Options().cbBGM;
  if (order == kOrderFromSelected || order == kOrderLoopOrAll) {
    const int row = RowOfMarked(library_.Bgms(), lists_.BgmPlayIndex);
    if (row >= 0) {
      library_.SetCurrentBgmIndex(row);
      if (windows_.SelectBgmRow) windows_.SelectBgmRow(row);
    }
  }
  lists_.BgmPlayList.clear();
  lists_.BgmPlayIndex = 0;
}

// ---- preview ----------------------------------------------------------------

void SlideshowEngine::SelectFolderRowOfPlayIndex(int folderPlayIndex) {
  if (oneOffFolders_) return;
  const int row = RowOfMarked(library_.Folders(), folderPlayIndex);
  if (row < 0) return;
  library_.SetCurrentFolderIndex(row);
  if (windows_.SelectFolderRow) windows_.SelectFolderRow(row);
}

void SlideshowEngine::BuildCurrentFolderImages() {
  library_.BuildCurrentFolderImages();
  lists_.ImagePlayList = library_.CurrentFolderImages();
}

void SlideshowEngine::RecordLastPlayed(const QString& name, const QString& dir, const QString& bgm) {
  if (oneOffFolders_) return;
  SlideshowOptions& o = library_.Options();
  o.LastPlayName = name;
  o.LastPlayDir = dir;
  o.LastPlayBGM = bgm;
}

void SlideshowEngine::RefreshPreview() {
  if (windows_.RefreshPreview) windows_.RefreshPreview();
}

// ---- labels -----------------------------------------------------------------

void SlideshowEngine::RefreshExifCache(const QString& file) {
  // The facts were read on the decoder's worker with the picture; the
  // window's thread does not open the file again. A slide whose read did not
  // answer has none: no Exif box, and no file time.
  const SlideFileFacts* facts = show_.CurrentFacts();
  if (facts != nullptr && facts->File == file) {
    exifFile_ = file;
    exifLines_ = facts->ExifLines;
    exifDate_ = facts->ExifDateTimeOriginal;
    exifModified_ = facts->Modified;
    return;
  }
  if (file == exifFile_) return;
  exifFile_ = file;
  exifLines_.clear();
  exifDate_.clear();
  exifModified_ = QDateTime();
}

QString SlideshowEngine::FilmStateText() { return BgmFilmStateText(player_.PositionText(), player_.DurationText()); }

LabelFacts SlideshowEngine::LabelFactsFor(const SlidePlace& slide) {
  const SlideshowOptions& o = Options();
  LabelFacts f;
  const QSize m = windows_.MonitorSize();
  f.MW = m.width();
  f.MH = m.height();
  f.DisplayShowing = windows_.Display->IsShowing();
  f.SlideshowName = library_.CurrentName();
  f.UseBgm = o.UseBGM;
  f.BgmPlayListEmpty = lists_.BgmPlayList.isEmpty();
  f.PlayerHoldsFile = !player_.Url().isEmpty();
  if (o.UseBGM && !f.BgmPlayListEmpty) {
    const QString& file = bgm_->CurrentBgmFile();
    if (file != bgmTitleFile_ || lists_.BgmPlayIndex != bgmTitleIndex_) {
      bgmTitleFile_ = file;
      bgmTitleIndex_ = lists_.BgmPlayIndex;
      bgmTitle_ = file.isEmpty() ? QString()
                                 : BgmTitleText(file, bgmTitleIndex_,
                                                static_cast<int>(lists_.BgmPlayList.size()), o.TitleTag);
    }
    f.BgmTitle = bgmTitle_;
    f.StateLayoutText = windows_.Film ? BgmFilmStateLayoutText() : BgmStateLayoutText(player_.State(), o.cbBGM);
    f.StateText = windows_.Film ? FilmStateText() : bgm_->PlayStateText();
  }
  // The artwork is shown, hidden or loaded as part of a layout that is made.
  const bool musicOn = o.UseBGM && !f.BgmPlayListEmpty;
  if (o.UseLabel && f.DisplayShowing && !(musicOn && !f.PlayerHoldsFile)) artwork_->Refresh();
  f.ArtWidth = artwork_->PanelWidth();
  f.ArtHeight = artwork_->PanelHeight();
  if (o.Exif || o.Date) {
    RefreshExifCache(slide.File);
    f.ExifLines = exifLines_;
    f.ExifDateTimeOriginal = exifDate_;
    f.FileModified = exifModified_;
  }
  return f;
}
