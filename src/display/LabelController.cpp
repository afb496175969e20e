/*
 * Carries out LabelController. ComposeInput reads the options and the facts callback afresh for
 * the current slide and fills a layout input. LayOutLabels hands that input to ComputeLabelLayout,
 * applies the result, and starts or stops the two timers to match the Clock and Guide settings.
 * The clock timer rewrites only the clock box, while the guide timer moves to the next guide line
 * and lays everything out again. The menu toggles flip option flags through LabelSetting and then
 * lay out.
 */
#include "display/LabelController.h"

#include <QFileInfo>

#include "display/LabelTexts.h"

namespace {
constexpr int kClockIntervalMs = 100;
constexpr int kGuideIntervalMs = 10000;
}  // namespace

// Guide, and any value outside the listed boxes, falls through to o.Guide.
bool& LabelSetting(SlideshowOptions& o, LabelBox box) {
  switch (box) {
    case LabelBox::SlideName: return o.SlideName;
    case LabelBox::GName: return o.GName;
    case LabelBox::Num: return o.Num;
    case LabelBox::Date: return o.Date;
    case LabelBox::BGMName: return o.BGMName;
    case LabelBox::State: return o.State;
    case LabelBox::Art: return o.Art;
    case LabelBox::Clock: return o.Clock;
    case LabelBox::Exif: return o.Exif;
    case LabelBox::Guide: break;
  }
  return o.Guide;
}

PerLabelBox<bool> LabelSettings(const SlideshowOptions& o) {
  return {o.SlideName, o.GName, o.Num, o.Date, o.BGMName, o.State, o.Art, o.Clock, o.Exif, o.Guide};
}

LabelController::LabelController(std::function<SlideshowOptions&()> options,
                                 std::function<LabelFacts(const SlidePlace& slide)> facts,
                                 LabelTextMeasure& measure, LabelBoxView& view, TimerFactory& timers,
                                 Clock& clock)
    : options_(std::move(options)),
      facts_(std::move(facts)),
      measure_(measure),
      view_(view),
      clock_(clock),
      clockTimer_(timers.CreateTimer()),
      guideTimer_(timers.CreateTimer()) {
  // The timers are set up here but not started; LayOutLabels starts them when their setting is on.
  clockTimer_->SetInterval(kClockIntervalMs);
  clockTimer_->SetHandler([this] { OnClockTick(); });
  guideTimer_->SetInterval(kGuideIntervalMs);
  guideTimer_->SetHandler([this] { OnGuideTick(); });
}

LabelLayoutInput LabelController::ComposeInput() const {
  const SlideshowOptions& o = options_();
  const SlidePlace slide = slide_;
  const LabelFacts f = facts_(slide);
  LabelLayoutInput in;
  in.MW = f.MW;
  in.MH = f.MH;
  in.DisplayShowing = f.DisplayShowing;
  in.UseLabel = o.UseLabel;
  in.GGroupPos = o.GGroupPos;
  in.Settings = LabelSettings(o);
  in.MusicOn = f.UseBgm;
  in.BgmPlayListEmpty = f.BgmPlayListEmpty;
  in.PlayerHoldsFile = f.PlayerHoldsFile;
  in.SlideName = f.SlideshowName;
  // With no file at the slide's place, the name and date boxes get no text.
  const bool hasImage = !slide.File.isEmpty();
  if (hasImage) {
    in.GName = ImageNameText(o.SelectGName, slide.File, o.cbImg, slide.FolderIndex, slide.FolderCount);
    if (o.Date) {
      // The date asks the file system only when the facts carry no file time.
      in.Date = DateLabelText(f.ExifDateTimeOriginal,
                              f.FileModified ? *f.FileModified : QFileInfo(slide.File).lastModified());
    }
  }
  // With no images the count box keeps its default empty text.
  if (slide.ImageCount > 0) in.Num = ImageCountText(slide.ImageIndex, slide.ImageCount, o.cbImg, o.cbDir);
  in.BGMName = f.BgmTitle;
  in.StateLayout = f.StateLayoutText;
  in.State = f.StateText;
  in.Clock = ClockText(clock_.Now().time());
  in.Guide = KeyGuideLine(guidePosition_);
  if (o.Exif) in.ExifLines = f.ExifLines;
  in.ArtWidth = f.ArtWidth;
  in.ArtHeight = f.ArtHeight;
  return in;
}

void LabelController::LayOutLabels() {
  const std::optional<LabelLayout> layout = ComputeLabelLayout(ComposeInput(), measure_);
  // No layout means neither the timers nor the view change.
  if (!layout) return;
  const SlideshowOptions& o = options_();
  if (o.Clock) {
    if (!clockTimer_->IsActive()) clockTimer_->Start();
  } else {
    clockTimer_->Stop();
  }
  if (o.Guide) {
    // A guide switched on from -1 starts at its first line; a guide already running keeps its
    // place.
    if (guidePosition_ < 0) guidePosition_ = 0;
    if (!guideTimer_->IsActive()) guideTimer_->Start();
  } else {
    guideTimer_->Stop();
    guidePosition_ = -1;
  }
  view_.ApplyLabelLayout(*layout);
}

void LabelController::StopLabelTimers() {
  clockTimer_->Stop();
  guideTimer_->Stop();
}

void LabelController::OnClockTick() {
  // Only the clock text changes, so it is set directly every 100 ms without a layout.
  view_.SetBoxText(LabelBox::Clock, ClockText(clock_.Now().time()));
}

void LabelController::OnGuideTick() {
  guidePosition_ = NextKeyGuidePosition(guidePosition_);
  // The guide line is part of the layout input, so a new line needs a whole layout.
  LayOutLabels();
}

void LabelController::ToggleLabel(LabelBox box) {
  bool& setting = LabelSetting(options_(), box);
  setting = !setting;
  LayOutLabels();
}

void LabelController::SetAllLabels(bool on) {
  SlideshowOptions& o = options_();
  // Every box position from 0 up to kLabelBoxCount - 1 is set through LabelSetting.
  for (int i = 0; i < kLabelBoxCount; ++i) LabelSetting(o, static_cast<LabelBox>(i)) = on;
  LayOutLabels();
}

void LabelController::ShowAllLabels() { SetAllLabels(true); }
void LabelController::HideAllLabels() { SetAllLabels(false); }

void LabelController::OnUseLabelChanged() {
  // Only the off case acts here.
  if (!options_().UseLabel) view_.HideTextBoxes();
}
