/*
 * Moves SlideshowOptions and AppSettings between the option controls and their stores: the Show
 * functions write stored values into the widgets, the Collect functions read the widgets back.
 * Drop-downs carry a value as their item index and check lists as one bool per row, in row order.
 * ShowOptions ends by refreshing the colour swatch and calling ApplyOptionControlStates, which
 * collects what is now shown and enables or disables dependent controls from it, so that call only
 * gives correct states once every control has been filled.
 */
#include "ui/OptionBinding.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "library/OptionControlStates.h"
#include "library/ColourItems.h"

namespace {

// Stops at the shorter of the row count and the array size: with 10 rows and N of 12, rows 0 to 9
// are set and flags 10 and 11 are ignored.
template <std::size_t N>
void ShowChecks(QListWidget* list, const std::array<bool, N>& checks) {
  for (int i = 0; i < list->count() && i < static_cast<int>(N); ++i)
    list->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

template <std::size_t N>
void CollectChecks(const QListWidget* list, std::array<bool, N>& checks) {
  // Same bound as ShowChecks, so flags past the last row keep whatever value they had in checks.
  for (int i = 0; i < list->count() && i < static_cast<int>(N); ++i)
    checks[i] = list->item(i)->checkState() == Qt::Checked;
}

// Splits the packed ColorRef into its three channels; alpha stays opaque.
QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

// Every combo takes the stored number as its item index, so the stored values must lie within each
// combo's item range.
void ShowOptions(OptionControls& c, const SlideshowOptions& o) {
  c.udInterval->setValue(o.Interval);
  c.cbUnit->setCurrentIndex(o.Unit);
  c.chkUseLabel->setChecked(o.UseLabel);
  c.cbDir->setCurrentIndex(o.cbDir);
  c.cbImg->setCurrentIndex(o.cbImg);
  c.chkUseLimit->setChecked(o.UseLimit);
  c.udLimitNum->setValue(o.LimitNum);
  c.cbBGM->setCurrentIndex(o.cbBGM);
  c.chkUseBGM->setChecked(o.UseBGM);
  c.cbFilter->setCurrentIndex(o.ImgEffect);
  c.cbTransition->setCurrentIndex(o.SlideEffect);

  ShowChecks(c.clbFilter, o.ImgCheck);
  ShowChecks(c.clbTransition, o.SlideCheck);
  c.cbChangeTiming->setCurrentIndex(o.TimingIdx);
  c.udChangeNum->setValue(o.ChangeNum);
  c.cbIncrease->setCurrentIndex(o.IncreaseIdx);
  ShowChecks(c.clbIncrease, o.IncreaseCheck);
  c.cbIncFrame->setCurrentIndex(o.IncFrame);
  c.udPhotoLongSize->setValue(o.PhotoLongSize);
  c.chkIncRotate->setChecked(o.IncRotate);
  // The strength enum is shown by its numeric value as the combo index.
  c.cbKenBurns->setCurrentIndex(static_cast<int>(o.Motion.KenBurns));
  c.chkPortraitPair->setChecked(o.Motion.PortraitPair);
  c.chkBackdrop->setChecked(o.Motion.Backdrop);

  c.chkSlideName->setChecked(o.SlideName);
  c.chkGName->setChecked(o.GName);
  c.chkNum->setChecked(o.Num);
  c.chkDate->setChecked(o.Date);
  c.chkBGMName->setChecked(o.BGMName);
  c.chkState->setChecked(o.State);
  c.chkArt->setChecked(o.Art);
  c.edtArtName->setText(o.ArtName);
  c.cbArtSize->setCurrentIndex(o.ArtSize);
  c.cbArtEffect->setCurrentIndex(o.ArtEffect);
  c.chkClock->setChecked(o.Clock);
  c.chkExif->setChecked(o.Exif);
  c.chkGuide->setChecked(o.Guide);
  c.cbSelectGName->setCurrentIndex(o.SelectGName);
  c.cbGGroupPos->setCurrentIndex(o.GGroupPos);
  c.cbTitleTag->setCurrentIndex(o.TitleTag);

  // The colours live in the controls struct, not in a widget; the combo is reset to its first item
  // so the swatch shows that entry.
  c.BkColor = o.BkColor;
  c.Colours = o.Colours;
  c.cbColor->setCurrentIndex(0);
  ShowSelectedColour(c);
  // Runs last so the enable states come from the values just shown.
  ApplyOptionControlStates(c);
}

// Reads every widget into o, the mirror of ShowOptions field for field.
void CollectOptions(const OptionControls& c, SlideshowOptions& o) {
  o.Interval = c.udInterval->value();
  o.Unit = c.cbUnit->currentIndex();
  o.UseLabel = c.chkUseLabel->isChecked();
  o.cbDir = c.cbDir->currentIndex();
  o.cbImg = c.cbImg->currentIndex();
  o.UseLimit = c.chkUseLimit->isChecked();
  o.LimitNum = c.udLimitNum->value();
  o.cbBGM = c.cbBGM->currentIndex();
  o.UseBGM = c.chkUseBGM->isChecked();
  o.ImgEffect = c.cbFilter->currentIndex();
  o.SlideEffect = c.cbTransition->currentIndex();

  CollectChecks(c.clbFilter, o.ImgCheck);
  CollectChecks(c.clbTransition, o.SlideCheck);
  o.TimingIdx = c.cbChangeTiming->currentIndex();
  o.ChangeNum = c.udChangeNum->value();
  o.IncreaseIdx = c.cbIncrease->currentIndex();
  CollectChecks(c.clbIncrease, o.IncreaseCheck);
  o.IncFrame = c.cbIncFrame->currentIndex();
  o.PhotoLongSize = c.udPhotoLongSize->value();
  o.IncRotate = c.chkIncRotate->isChecked();
  // Clamped before the cast so only 0 to 2 reach the enum; -1, which a combo reports with no item
  // selected, becomes 0.
  o.Motion.KenBurns = static_cast<KenBurnsStrength>(std::clamp(c.cbKenBurns->currentIndex(), 0, 2));
  o.Motion.PortraitPair = c.chkPortraitPair->isChecked();
  o.Motion.Backdrop = c.chkBackdrop->isChecked();

  o.SlideName = c.chkSlideName->isChecked();
  o.GName = c.chkGName->isChecked();
  o.Num = c.chkNum->isChecked();
  o.Date = c.chkDate->isChecked();
  o.BGMName = c.chkBGMName->isChecked();
  o.State = c.chkState->isChecked();
  o.Art = c.chkArt->isChecked();
  o.ArtName = c.edtArtName->text();
  o.ArtSize = c.cbArtSize->currentIndex();
  o.ArtEffect = c.cbArtEffect->currentIndex();
  o.Clock = c.chkClock->isChecked();
  o.Exif = c.chkExif->isChecked();
  o.Guide = c.chkGuide->isChecked();
  o.SelectGName = c.cbSelectGName->currentIndex();
  o.GGroupPos = c.cbGGroupPos->currentIndex();
  o.TitleTag = c.cbTitleTag->currentIndex();

  // Copied back from the struct, where changes made by the colour editor since ShowOptions are
  // kept.
  o.BkColor = c.BkColor;
  o.Colours = c.Colours;
}

void ShowAppOptions(OptionControls& c, const AppSettings& settings) {
  // A copy: the boxes' handlers may write into the very settings shown.
  const bool autoStart = settings.AutoStart;
  const bool noSaver = settings.NoSaver;
  const bool remotePage = settings.RemotePage;
  const int remotePort = settings.RemotePort;
  c.chkAutoStart->setChecked(autoStart);
  c.chkNoSaver->setChecked(noSaver);
  c.chkRemotePage->setChecked(remotePage);
  c.udRemotePort->setValue(remotePort);
}

void CollectAppOptions(const OptionControls& c, AppSettings& settings) {
  settings.AutoStart = c.chkAutoStart->isChecked();
  settings.NoSaver = c.chkNoSaver->isChecked();
  settings.RemotePage = c.chkRemotePage->isChecked();
  settings.RemotePort = c.udRemotePort->value();
}

void ApplyOptionControlStates(OptionControls& c) {
  // Collects into a scratch SlideshowOptions so the rules see the choices on screen, not the
  // stored ones.
  SlideshowOptions shown;
  CollectOptions(c, shown);
  const OptionControlStates states = ComputeOptionControlStates(shown);
  c.cbDir->setEnabled(states.FolderOrderEnabled);
  c.chkUseLimit->setEnabled(states.UseLimitEnabled);
  c.udLimitNum->setEnabled(states.LimitNumEnabled);
  // Each counter is switched together with its caption labels, so a label never stays active
  // beside a disabled counter.
  c.lblLimitUnit->setEnabled(states.LimitNumEnabled);
  c.udChangeNum->setEnabled(states.ChangeNumEnabled);
  c.lblChangeNum->setEnabled(states.ChangeNumEnabled);
  c.lblChangeNumUnit->setEnabled(states.ChangeNumEnabled);
}

void ShowSelectedColour(OptionControls& c) {
  // ColourOfItem maps the combo index to the colour that item edits; a null result paints the
  // swatch transparent.
  ColorRef* colour = ColourOfItem(c.cbColor->currentIndex(), c.BkColor, c.Colours);
  QPalette palette = c.pnlColor->palette();
  palette.setColor(QPalette::Window, colour ? ToQColor(*colour) : QColor(Qt::transparent));
  c.pnlColor->setPalette(palette);
}
