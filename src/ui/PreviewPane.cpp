/*
 * Builds the preview pane and keeps its picture, image counter and jump controls in step with the
 * library's current folder and image index. The Preview object holds the picture state and decodes
 * through a BackgroundDecoder whose results come back via post_. When a decode finishes with a
 * change, the preview's ready hook repaints; Refresh paints at once for every other changed
 * outcome. Each navigation click first checks that the folder has images and no slideshow plays,
 * then sets the library's index and calls Refresh before RefreshCounter.
 */
#include "ui/PreviewPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/PreviewCounter.h"
#include "engine/PreviewNavigation.h"
#include "engine/PreviewPicture.h"
#include "library/SlideshowLibrary.h"
#include "ui/OptionControls.h"
#include "ui/PreviewArea.h"
#include "ui/QtUserDialogs.h"

// decoder_ is built on post_, which already exists here because members are initialised in
// declaration order and post_ is declared first.
PreviewPane::PreviewPane(SlideshowLibrary& library, const OptionControls& controls, QtUserDialogs& dialogs,
                         std::function<bool()> isSlideshowIdle, QWidget* parent)
    : QWidget(parent),
      library_(library),
      controls_(controls),
      dialogs_(dialogs),
      isSlideshowIdle_(std::move(isSlideshowIdle)),
      decoder_(std::make_unique<BackgroundDecoder>(post_)) {
  // Runs when a background decode completes, so a finished decode is painted without Refresh being
  // called again; Unchanged leaves the shown picture as it is.
  preview_.UseDecoder(decoder_.get(), [this](Preview::Outcome outcome) {
    if (outcome != Preview::Outcome::Unchanged) ShowPicture();
  });

  // The area keeps a fixed size, so ShowPicture positions the picture against constant width and
  // height.
  pnlDisplay_ = new PreviewArea(this);
  pnlDisplay_->setObjectName(QStringLiteral("pnlDisplay"));
  pnlDisplay_->setFixedSize(kPreviewAreaWidth, kPreviewAreaHeight);
  pnlDisplay_->setToolTipDuration(5000);
  // A child of the display area, so the hint lies over the picture rather than beside it.
  lblStartInfo_ = new QLabel(pnlDisplay_);
  lblStartInfo_->setObjectName(QStringLiteral("lblStartInfo"));
  lblStartInfo_->setWordWrap(true);
  lblStartInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblStartInfo_->setStyleSheet(QStringLiteral("color: white;"));
  lblStartInfo_->hide();
  // Paints the background colour before any picture exists, so the area is not blank at start.
  ShowBackground();

  lblSumUpImg_ = new QLabel(QStringLiteral("画像枚数："), this);
  lblSumUpImg_->setObjectName(QStringLiteral("lblSumUpImg"));
  sbtnPrevPic_ = new QToolButton(this);
  sbtnPrevPic_->setObjectName(QStringLiteral("sbtnPrevPic"));
  sbtnPrevPic_->setArrowType(Qt::LeftArrow);
  sbtnPrevPic_->setToolTip(QStringLiteral("前の画像"));
  sbtnPrevPic_->setAccessibleName(QStringLiteral("前の画像"));
  sbtnNextPic_ = new QToolButton(this);
  sbtnNextPic_->setObjectName(QStringLiteral("sbtnNextPic"));
  sbtnNextPic_->setArrowType(Qt::RightArrow);
  sbtnNextPic_->setToolTip(QStringLiteral("次の画像、又はジャンプ先の画像"));
  sbtnNextPic_->setAccessibleName(QStringLiteral("次の画像、又はジャンプ先の画像"));
  auto* counter = new QHBoxLayout;
  counter->addWidget(lblSumUpImg_, 1);
  counter->addWidget(sbtnPrevPic_);
  counter->addWidget(sbtnNextPic_);

  chkPage_ = new QCheckBox(QStringLiteral("プレビュー画像ジャンプ先指定"), this);
  chkPage_->setObjectName(QStringLiteral("chkPage"));
  // The up-down control and its number field (Edit5) are one spin box here.
  udPage_ = new QSpinBox(this);
  udPage_->setObjectName(QStringLiteral("udPage"));
  udPage_->setAccessibleName(QStringLiteral("ジャンプ先の画像番号"));
  udPage_->setRange(1, kPreviewJumpMax);
  udPage_->setFixedWidth(72);
  auto* jump = new QHBoxLayout;
  jump->addSpacing(20);
  jump->addWidget(udPage_);
  jump->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->addWidget(pnlDisplay_);
  layout->addLayout(counter);
  layout->addWidget(chkPage_);
  layout->addLayout(jump);
  layout->addStretch();
  // Eight pixels wider than the display area, leaving room beside it.
  setFixedWidth(kPreviewAreaWidth + 8);
  // Sets the initial enabled states by hand, because the toggled connection is made only below and
  // an unchecked box emits no toggled signal at start.
  ApplyPageJumpState();

  connect(sbtnPrevPic_, &QToolButton::clicked, this, &PreviewPane::PrevClick);
  connect(sbtnNextPic_, &QToolButton::clicked, this, &PreviewPane::NextClick);
  connect(chkPage_, &QCheckBox::toggled, this, &PreviewPane::ApplyPageJumpState);
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::Refresh() {
  const QStringList& images = library_.CurrentFolderImages();
  // An empty folder is left alone here; ShowCurrentFolderImages clears the preview for that case.
  if (images.isEmpty()) return;
  HideStartHint();
  // The filter comes from the combo box index, and errors go through the dialog set that can use
  // the non-waiting image error box.
  const Preview::Outcome outcome = preview_.Refresh(images, library_.CurrentImageIndex(),
                                                    FilterKindAt(controls_.cbFilter->currentIndex()), controls_.BkColor,
                                                    dialogs_.WithImageErrorBox());
  // A pending picture is painted by the preview's ready hook when it comes.
  if (outcome == Preview::Outcome::Unchanged || outcome == Preview::Outcome::Pending) return;
  ShowPicture();
}

void PreviewPane::ShowPicture() {
  // The position is computed from the area's current size on every paint.
  pnlDisplay_->ShowPicture(preview_.PreviewBitmap(),
                           preview_.PicturePosition(pnlDisplay_->width(), pnlDisplay_->height()));
  // The tooltip text may break lines with "\r", so it is converted before display.
  pnlDisplay_->setToolTip(QtUserDialogs::ToDisplayText(preview_.ToolTip()));
}

void PreviewPane::RefreshCounter() {
  lblSumUpImg_->setText(
      PreviewCounterText(library_.CurrentImageIndex(), static_cast<int>(library_.CurrentFolderImages().size())));
  lblSumUpImg_->show();
}

void PreviewPane::ShowCurrentFolderImages() {
  if (library_.CurrentFolderImages().isEmpty()) {
    // Clearing and then painting removes the previous folder's picture, leaving only the
    // background.
    preview_.Clear();
    ShowPicture();
    return;
  }
  // Refresh comes first so the picture is requested before the counter text changes.
  Refresh();
  RefreshCounter();
}

void PreviewPane::ShowBackground() {
  // BkColor is split into its red, green and blue parts to build the QColor.
  pnlDisplay_->SetBackground(
      QColor(RedOf(controls_.BkColor), GreenOf(controls_.BkColor), BlueOf(controls_.BkColor)));
}

void PreviewPane::ShowStartHint(const QString& text) {
  lblStartInfo_->setText(QtUserDialogs::ToDisplayText(text));
  // Leaves a 10-pixel margin on each side, e.g. x 10 to 190 and y 10 to height minus 10.
  lblStartInfo_->setGeometry(10, 10, 180, kPreviewAreaHeight - 20);
  lblStartInfo_->show();
  // The counter is emptied while the hint is shown.
  lblSumUpImg_->clear();
}

void PreviewPane::HideStartHint() { lblStartInfo_->hide(); }

void PreviewPane::ApplyPageJumpState() {
  const bool jump = chkPage_->isChecked();
  udPage_->setEnabled(jump);
  // Only the previous button is disabled in jump mode; the next button then performs the jump.
  sbtnPrevPic_->setEnabled(!jump);
}

void PreviewPane::ResetPageJump() {
  chkPage_->setChecked(false);
  // setChecked(false) emits toggled only when the box was checked, so the state is applied
  // directly for the already-unchecked case.
  ApplyPageJumpState();
}

void PreviewPane::PrevClick() {
  const int count = static_cast<int>(library_.CurrentFolderImages().size());
  // Does nothing on an empty folder or while a slideshow plays, so the index is never stepped with
  // a count of zero.
  if (count == 0 || !isSlideshowIdle_()) return;
  library_.SetCurrentImageIndex(PreviousPreviewIndex(library_.CurrentImageIndex(), count));
  Refresh();
  RefreshCounter();
}

void PreviewPane::NextClick() {
  const int count = static_cast<int>(library_.CurrentFolderImages().size());
  if (count == 0 || !isSlideshowIdle_()) return;
  // The raw field text travels with the spin value so NextPreviewStep can handle text that is not
  // a valid number.
  PreviewJump jump;
  jump.On = chkPage_->isChecked();
  jump.FieldText = udPage_->cleanText();
  jump.Position = udPage_->value();
  const PreviewStep step = NextPreviewStep(library_.CurrentImageIndex(), count, jump);
  if (jump.On) {
    // setValue rewrites the line edit, so the field text is set after it, or it would be
    // overwritten.
    udPage_->setValue(step.Position);
    // The field shows the number the jump used, also after a typed text
    // that was no number.
    if (auto* field = udPage_->findChild<QLineEdit*>()) field->setText(step.FieldText);
  }
  // The library index is updated after the jump widgets, then the picture and the counter follow.
  library_.SetCurrentImageIndex(step.Index);
  Refresh();
  RefreshCounter();
}
