#pragma once
// Keeps the overlay labels of the display window up to date: composes their
// texts, lays them out, runs the clock and key-guide timers and carries out
// the label toggles of the context menu.
#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

#include "display/LabelBoxView.h"
#include "display/LabelLayout.h"
#include "display/SlideLabels.h"
#include "display/SlidePlace.h"
#include "library/SlideshowOptions.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

// What the labels show besides the slide, read at the moment of a layout.
struct LabelFacts {
  int MW = 0;
  int MH = 0;
  bool DisplayShowing = false;
  QString SlideshowName;
  // Music: UseBGM on and a non-empty BgmPlayList make the music boxes count.
  bool UseBgm = false;
  bool BgmPlayListEmpty = true;
  bool PlayerHoldsFile = false;
  QString BgmTitle;          // "♪03/10. ..." from the music controller
  QString StateLayoutText;   // sizes the state box
  QString StateText;         // drawn in it
  // Exif of the slide's image: the box lines and DateTimeOriginal as stored
  // ("YYYY:MM:DD HH:MM:SS"); both empty when the reader refuses the file.
  QStringList ExifLines;
  QString ExifDateTimeOriginal;
  // The image file's own time, for the date label without a shooting time;
  // when unset the labels ask the file.
  std::optional<QDateTime> FileModified;
  int ArtWidth = 0;
  int ArtHeight = 0;
};

class LabelController final : public SlideLabels {
 public:
  // facts: the facts besides the slide, for the slide the labels tell of.
  LabelController(std::function<SlideshowOptions&()> options,
                  std::function<LabelFacts(const SlidePlace& slide)> facts, LabelTextMeasure& measure,
                  LabelBoxView& view, TimerFactory& timers, Clock& clock);

  // The slide the labels tell of from now on (its name, date, counts and
  // Exif); laid out at the next layout.
  void SetSlide(const SlidePlace& slide) { slide_ = slide; }
  const SlidePlace& CurrentSlide() const { return slide_; }

  // SlideLabels
  void LayOutLabels() override;
  void ResetKeyGuide() override { guidePosition_ = 0; }
  void StopLabelTimers() override;

  // The label items of the context menu (Alt + L ... Alt + U).
  void ToggleLabel(LabelBox box);
  void ShowAllLabels();  // 全て表示
  void HideAllLabels();  // 全て非表示
  // UseLabel switched in the options: off hides the text boxes at once.
  void OnUseLabelChanged();

  int GuidePosition() const { return guidePosition_; }
  bool ClockTimerActive() const { return clockTimer_->IsActive(); }
  bool GuideTimerActive() const { return guideTimer_->IsActive(); }
  // The texts a layout would give, for the tests and the benchmark.
  LabelLayoutInput ComposeInput() const;

 private:
  void OnClockTick();
  void OnGuideTick();
  void SetAllLabels(bool on);

  std::function<SlideshowOptions&()> options_;
  std::function<LabelFacts(const SlidePlace&)> facts_;
  SlidePlace slide_;
  LabelTextMeasure& measure_;
  LabelBoxView& view_;
  Clock& clock_;
  std::unique_ptr<Timer> clockTimer_;
  std::unique_ptr<Timer> guideTimer_;
  int guidePosition_ = -1;  // -1: not set
};

// The label setting of a box (SlideName, GName, ... Guide).
bool& LabelSetting(SlideshowOptions& o, LabelBox box);
PerLabelBox<bool> LabelSettings(const SlideshowOptions& o);
