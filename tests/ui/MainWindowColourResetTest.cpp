// The colour editor and the options reset on the real main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "MessageBoxAnswer.h"
#include "library/OptionsReset.h"
#include "ui/ColourEditorPanel.h"
#include "ui/PreviewArea.h"
#include "ui/PreviewPane.h"
#include "ui/TfrmDisplay.h"
#include "ui/TfrmMain.h"

namespace {

// Indexes into the colour selector cbColor. The first test reads BGMNameColor after selecting
// kBgmNameBack, so this index and that option must stay paired.
constexpr int kBgmNameBack = 10;
constexpr int kClockText = 13;

// Reads the Window colour of the swatch frame pnlColor, which should show the colour the dialog
// returned.
QColor Swatch(TfrmMain& window) { return window.Controls().pnlColor->palette().color(QPalette::Window); }

TEST(MainWindowColours, DialogColourReachesTheSlideshowAndUndoFollowsItsItem) {
  TfrmMain window;
  ColourEditorPanel* panel = window.ColourPanel();
  QColor offered;
  // Replaces the colour dialog with a lambda that records the colour it was opened with and always
  // answers pure blue, so clicking btnColor needs no user.
  panel->ChooseColour = [&](const QColor& initial) -> std::optional<QColor> {
    offered = initial;
    return QColor(0, 0, 255);
  };
  QComboBox* items = window.Controls().cbColor;
  items->setCurrentIndex(kBgmNameBack);
  const ColorRef before = window.Library().Options().Colours.BGMNameColor;
  window.Controls().btnColor->click();
  // The dialog must open at the item's current colour, rebuilt here from the channels of the
  // stored ColorRef.
  EXPECT_EQ(offered, QColor(RedOf(before), GreenOf(before), BlueOf(before)));
  EXPECT_EQ(window.Library().Options().Colours.BGMNameColor, MakeColorRef(0, 0, 255));
  EXPECT_EQ(Swatch(window), QColor(0, 0, 255));

  items->setCurrentIndex(kClockText);
  // Nothing has been edited on the kClockText item, so its popup hides the cancel and paste
  // entries. Only after returning to the edited item does the cancel entry show.
  panel->PopupColorPopup();
  EXPECT_FALSE(panel->pmnCancelColor->isVisible());
  EXPECT_FALSE(panel->pmnPasteColor->isVisible());
  items->setCurrentIndex(kBgmNameBack);
  panel->PopupColorPopup();
  EXPECT_TRUE(panel->pmnCancelColor->isVisible());
  // Cancel restores the value read before the dialog ran, so the undo belongs to the item that was
  // changed, not to whichever item happens to be selected.
  panel->pmnCancelColor->trigger();
  EXPECT_EQ(window.Library().Options().Colours.BGMNameColor, before);

  // A cancelled dialog changes nothing.
  panel->ChooseColour = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
  window.Controls().btnColor->click();
  EXPECT_EQ(window.Library().Options().Colours.BGMNameColor, before);
}

TEST(MainWindowColours, ScreenBackgroundPaintsThePreviewAndTheDisplay) {
  TfrmMain window;
  TfrmDisplay display;
  // The display is registered before the colour changes, so the new background can reach it as
  // well as the preview.
  window.DisplayWindowCreated(&display);
  window.ColourPanel()->ChooseColour = [](const QColor&) -> std::optional<QColor> { return QColor(10, 20, 30); };
  window.Controls().cbColor->setCurrentIndex(0);
  window.Controls().btnColor->click();
  EXPECT_EQ(window.Library().Options().BkColor, MakeColorRef(10, 20, 30));
  EXPECT_EQ(window.ImagePreview().Area()->Background(), QColor(10, 20, 30));
  // grab renders the display off screen, so a pixel near its corner can be checked without showing
  // the window.
  EXPECT_EQ(display.grab().toImage().pixel(5, 5), qRgb(10, 20, 30));

  // Reset-all sets BkColor back to 0, which the preview shows as black.
  window.ColourPanel()->pmnResetAllColor->trigger();
  EXPECT_EQ(window.Library().Options().BkColor, 0u);
  EXPECT_EQ(window.ImagePreview().Area()->Background(), QColor(0, 0, 0));
}

TEST(MainWindowReset, ConfirmedResetRestoresTheControlsAndTheStartUpBoxes) {
  TfrmMain window;
  OptionControls& c = window.Controls();
  c.udInterval->setValue(3);
  c.cbUnit->setCurrentIndex(1);
  c.chkUseLimit->setChecked(true);
  c.chkAutoStart->setChecked(true);
  c.chkNoSaver->setChecked(false);
  c.cbColor->setCurrentIndex(5);

  {
    // The confirmation is declined. Only the question is recorded, and the interval keeps its 3.
    MessageBoxAnswer answer(false);
    window.btnResetClick();
    EXPECT_EQ(answer.texts.size(), 1);
  }
  EXPECT_EQ(c.udInterval->value(), 3);

  // The default answer accepts. Two texts are then recorded: the question and the
  // kResetOptionsDone notice.
  MessageBoxAnswer answer;
  window.Menu().mnReset->trigger();
  ASSERT_EQ(answer.texts.size(), 2);
  EXPECT_EQ(answer.texts[1], kResetOptionsDone);
  EXPECT_EQ(c.udInterval->value(), 8);
  EXPECT_EQ(c.cbUnit->currentText(), QStringLiteral("秒"));
  // After the reset the interval is 8 in seconds, so the slide timer runs at 8 × 1000 = 8000 ms.
  EXPECT_EQ(SlideTimerInterval(window.Library().Options()), 8000);
  EXPECT_FALSE(c.chkUseLimit->isChecked());
  // udLimitNum follows chkUseLimit, so unchecking the box also disables the count.
  EXPECT_FALSE(c.udLimitNum->isEnabled());
  EXPECT_FALSE(c.chkAutoStart->isChecked());
  EXPECT_TRUE(c.chkNoSaver->isChecked());
  // The reset also reaches the window's start-up settings, not only the option controls.
  EXPECT_EQ(window.Context().Settings.WMPVol, 50);
  EXPECT_EQ(c.cbColor->currentIndex(), 0);
}

}  // namespace
