#pragma once
// The preview beside the options of the main window: the picture of the
// current image on the preview background, the start hint over it, the image
// counter, the previous and next buttons and the jump to a numbered image.
// The picture is decoded on a worker of the pane's own.
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/BackgroundDecoder.h"
#include "engine/Preview.h"
#include "platform/QtUiThreadPost.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QToolButton;
class PreviewArea;
class QtUserDialogs;
class SlideshowLibrary;
struct OptionControls;

class PreviewPane final : public QWidget {
 public:
  // isSlideshowIdle: the buttons step through the images only while no
  // slideshow plays.
  PreviewPane(SlideshowLibrary& library, const OptionControls& controls, QtUserDialogs& dialogs,
              std::function<bool()> isSlideshowIdle, QWidget* parent);
  ~PreviewPane() override;

  // Rebuilds the preview picture of the current image and repaints it.
  void Refresh();
  // Rewrites the image counter under the preview ("05/12").
  void RefreshCounter();
  // The current folder's images changed: the picture and the counter follow,
  // an empty folder leaves only the background.
  void ShowCurrentFolderImages();
  // Finishes a picture still being decoded (a slideshow start does this first).
  void Settle() { preview_.Settle(); }
  // Paints the background in the colour of the option controls.
  void ShowBackground();
  void ShowStartHint(const QString& text);
  void HideStartHint();
  // The jump to a numbered image is switched off.
  void ResetPageJump();

  const Preview& State() const { return preview_; }
  PreviewArea* Area() const { return pnlDisplay_; }
  QLabel* Counter() const { return lblSumUpImg_; }

 private:
  void ShowPicture();
  void ApplyPageJumpState();
  void PrevClick();
  void NextClick();

  SlideshowLibrary& library_;
  const OptionControls& controls_;
  QtUserDialogs& dialogs_;
  std::function<bool()> isSlideshowIdle_;

  PreviewArea* pnlDisplay_ = nullptr;
  QLabel* lblStartInfo_ = nullptr;
  QLabel* lblSumUpImg_ = nullptr;
  QToolButton* sbtnPrevPic_ = nullptr;
  QToolButton* sbtnNextPic_ = nullptr;
  QCheckBox* chkPage_ = nullptr;
  QSpinBox* udPage_ = nullptr;
  // Declared before preview_ so the preview's request goes first, then the
  // worker, then the hand-backs.
  QtUiThreadPost post_;
  std::unique_ptr<BackgroundDecoder> decoder_;
  Preview preview_;
};
