/*
 * Drives LabelController through recording fakes. The controller reads the live options through a
 * lambda, gets the facts of a slide from a second lambda that notes which file was asked for, and
 * hands each finished layout to RecordingView. Timers fire only when the test calls Fire, and time
 * moves only when the test changes the clock. Texts are checked on the last layout applied, and
 * clock ticks are checked on the texts written box by box.
 */
#include "display/LabelController.h"

#include <gtest/gtest.h>

#include "FakeLabelMeasure.h"
#include "support/ManualTimer.h"

namespace {

// Keeps the last layout whole and counts how often layouts were applied and text boxes hidden.
// SetBoxText writes into texts, so a clock tick that rewrites one box without a full layout shows
// there and not in last.
class RecordingView final : public LabelBoxView {
 public:
  void ApplyLabelLayout(const LabelLayout& l) override { last = l; ++applied; }
  void SetBoxText(LabelBox b, const QString& t) override { texts[static_cast<std::size_t>(Index(b))] = t; }
  void HideTextBoxes() override { ++textBoxesHidden; }
  LabelLayout last;
  int applied = 0;
  int textBoxesHidden = 0;
  PerLabelBox<QString> texts;
};

class LabelControllerTest : public ::testing::Test {
 protected:
  // The SlidePlace below gives the numbers the tests read back: index 2 of 12 shows as 03/12, and
  // 1 of 15 shows as ★02/15 with the folder name Kyoto taken from the path.
  LabelControllerTest()
      : controller([this]() -> SlideshowOptions& { return options; },
                   [this](const SlidePlace& slide) {
                     factsAskedFor = slide.File;
                     return facts;
                   },
                   measure, view, timers, clock) {
    facts.MW = 1920;
    facts.MH = 1080;
    facts.DisplayShowing = true;
    facts.SlideshowName = "Tom & Jerry";
    controller.SetSlide(SlidePlace{"/photos/Kyoto/IMG_0001.JPG", 2, 12, 1, 15});
    options.cbImg = 2;
  }
  // Reads a box from the most recent layout only, so it is meaningful only after the controller
  // has applied at least one.
  const LabelBoxState& Box(LabelBox b) { return view.last.Boxes[static_cast<std::size_t>(Index(b))]; }
  // Indexing the factory's timers by position relies on the controller creating the clock timer
  // before the guide timer.
  ManualTimer& ClockTimer() { return *timers.timers[0]; }
  ManualTimer& GuideTimer() { return *timers.timers[1]; }

  SlideshowOptions options;
  LabelFacts facts;
  QString factsAskedFor;  // the file of the slide the last facts were asked for
  FakeLabelMeasure measure;
  RecordingView view;
  ManualTimerFactory timers;
  StillClock clock;
  LabelController controller;
};

// The clock text comes from the still clock, and the guide turns every ten seconds while the clock
// is checked every 100 ms.
TEST_F(LabelControllerTest, TextsOfALayout) {
  controller.LayOutLabels();
  EXPECT_EQ(Box(LabelBox::SlideName).Text, "Tom & Jerry");
  EXPECT_EQ(Box(LabelBox::GName).Text, "★02/15. Kyoto");
  EXPECT_EQ(Box(LabelBox::Num).Text, "03/12 Image Shuffle");
  EXPECT_EQ(Box(LabelBox::Clock).Text, "07:08:09");
  EXPECT_EQ(Box(LabelBox::Guide).Text, "右クリックでメニュー表示");
  EXPECT_FALSE(Box(LabelBox::Date).Visible);  // off by default
  EXPECT_FALSE(Box(LabelBox::BGMName).Visible);  // no music
  EXPECT_TRUE(ClockTimer().IsActive());
  EXPECT_TRUE(GuideTimer().IsActive());
  EXPECT_EQ(GuideTimer().Interval(), 10000);
  EXPECT_EQ(ClockTimer().Interval(), 100);
}

// One guide fire moves to another message and 23 more bring back the first, so the guide's cycle
// is longer than one and divides 24.
TEST_F(LabelControllerTest, TimersRewriteClockAndTurnTheGuide) {
  controller.LayOutLabels();
  clock.now = clock.now.addSecs(1);
  ClockTimer().Fire();
  EXPECT_EQ(view.texts[Index(LabelBox::Clock)], "07:08:10");
  GuideTimer().Fire();
  EXPECT_EQ(Box(LabelBox::Guide).Text, "スライドショー開始/一時停止： Space");
  for (int i = 0; i < 23; ++i) GuideTimer().Fire();
  EXPECT_EQ(Box(LabelBox::Guide).Text, "右クリックでメニュー表示");
  // A layout after every image does not restart the guide's ten seconds.
  const int starts = GuideTimer().starts;
  controller.LayOutLabels();
  EXPECT_EQ(GuideTimer().starts, starts);
}

// Each toggle writes the option and lays out again at once. Turning the guide off stops its timer
// and leaves no guide position (-1). Showing all labels still keeps the music boxes hidden when
// there is no music.
TEST_F(LabelControllerTest, TogglesWriteTheSettings) {
  controller.ToggleLabel(LabelBox::Date);
  EXPECT_TRUE(options.Date);
  EXPECT_TRUE(Box(LabelBox::Date).Visible);
  EXPECT_TRUE(Box(LabelBox::Date).Text.startsWith("File "));  // no Exif, the file time
  EXPECT_TRUE(view.last.Checked[Index(LabelBox::Date)]);
  controller.ToggleLabel(LabelBox::Guide);
  EXPECT_FALSE(GuideTimer().IsActive());
  EXPECT_EQ(controller.GuidePosition(), -1);
  controller.HideAllLabels();
  for (const LabelBoxState& b : view.last.Boxes) EXPECT_FALSE(b.Visible);
  EXPECT_FALSE(options.SlideName);
  controller.ShowAllLabels();
  EXPECT_TRUE(options.Exif);
  EXPECT_TRUE(Box(LabelBox::SlideName).Visible);
  EXPECT_FALSE(Box(LabelBox::State).Visible);  // music boxes only with music
}

// The Exif colons of the date are shown as slashes, and this date is used in place of the file
// time.
TEST_F(LabelControllerTest, ExifDateWins) {
  options.Date = true;
  facts.ExifDateTimeOriginal = "2020:01:02 03:04:05";
  controller.LayOutLabels();
  EXPECT_EQ(Box(LabelBox::Date).Text, "2020/01/02 03:04:05");
}

// The labels tell of the slide handed to them, until the next one: every
// layout in between (a timer, the music) names the same slide and asks the
// other facts for that slide's file.
TEST_F(LabelControllerTest, LayoutsTellOfTheSlideHandedDown) {
  // Another slide replaces the fixture's: 4 of 9 shows as 05/09, and 2 of 15 shows as ★03/15 with
  // the folder name Nara.
  controller.SetSlide(SlidePlace{"/photos/Nara/IMG_0100.JPG", 4, 9, 2, 15});
  controller.LayOutLabels();
  EXPECT_EQ(Box(LabelBox::GName).Text, "★03/15. Nara");
  EXPECT_EQ(Box(LabelBox::Num).Text, "05/09 Image Shuffle");
  EXPECT_EQ(factsAskedFor, "/photos/Nara/IMG_0100.JPG");
  GuideTimer().Fire();
  EXPECT_EQ(Box(LabelBox::GName).Text, "★03/15. Nara");

  // No file there: no name and no date; no images: no count.
  options.Date = true;
  // An empty SlidePlace has no file and no images, so the name, date and count boxes are all
  // hidden.
  controller.SetSlide(SlidePlace{});
  controller.LayOutLabels();
  EXPECT_FALSE(Box(LabelBox::GName).Visible);
  EXPECT_FALSE(Box(LabelBox::Date).Visible);
  EXPECT_FALSE(Box(LabelBox::Num).Visible);
}

// Turning labels off hides the text boxes once and blocks later layouts. Turning them on again
// applies nothing until the next LayOutLabels.
TEST_F(LabelControllerTest, UseLabelOffHidesAtOnceAndStopsLayouts) {
  controller.LayOutLabels();
  options.UseLabel = false;
  controller.OnUseLabelChanged();
  EXPECT_EQ(view.textBoxesHidden, 1);
  const int applied = view.applied;
  controller.LayOutLabels();
  EXPECT_EQ(view.applied, applied);
  options.UseLabel = true;
  controller.OnUseLabelChanged();  // nothing until the next layout
  EXPECT_EQ(view.applied, applied);
}

}  // namespace
