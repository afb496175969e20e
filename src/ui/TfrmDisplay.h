#pragma once
// The borderless full-screen window in which a slideshow plays: it paints
// ScreenBitmap and carries the overlay label boxes and the loading label.
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>

#include "bitmap/DisplaySurface.h"
#include "display/LabelBoxView.h"
#include "display/LabelTextMeasure.h"
#include "engine/SlideControlPorts.h"
#include "library/SlideshowOptions.h"
#include "motion/MotionPresenter.h"
#include "music/ArtworkView.h"
#include "ui/ArtPaintBox.h"
#include "ui/DisplayPaintArea.h"
#include "ui/ExifListWidget.h"
#include "ui/GlDisplayArea.h"
#include "ui/LabelBoxWidget.h"

class QMenu;

class TfrmDisplay final : public QWidget,
                          public DisplaySurface,
                          public MotionPresenter,
                          public SlideDisplay,
                          public LabelBoxView,
                          public LabelTextMeasure,
                          public ArtworkView {
  Q_OBJECT
 public:
  // mainWindow decides the monitor the window covers (may be null: the
  // primary screen).
  explicit TfrmDisplay(QWidget* mainWindow = nullptr);

  // The fonts of the labels; "ＭＳ Ｐゴシック" is drawn with IPA P Gothic.
  static void RegisterFontSubstitutes();
  static constexpr const char* kLabelFontFace = "ＭＳ Ｐゴシック";

  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
  // The monitor of the main window: MW x MH in logical pixels, the size the
  // labels are laid out in.
  QSize MonitorSize() const;
  // The same monitor in device pixels (its logical size times its device
  // pixel ratio, rounded as Qt rounds a window's device size): the size the
  // slides are made at. Equal to MonitorSize on an unscaled desktop.
  QSize MonitorPixels() const;
  // The screen the window covers: the main window's, else the primary one.
  QScreen* DisplayScreen() const;
  // Colours of the background and the label boxes.
  void ApplyColours(ColorRef background, const DisplayColours& colours);
  // The slideshow menu; a right click or the menu key opens it.
  void SetContextMenu(QMenu* menu);
  // Asked before the menu opens: false swallows the request (it may pause).
  std::function<bool()> OnContextMenuRequest;
  // The menu is about to open, or the window was shown.
  std::function<void()> OnContextMenuGuardCleared;
  // Receives the check marks of the ten label menu items after each layout.
  std::function<void(const PerLabelBox<bool>&)> OnLabelChecks;

  // DisplaySurface
  void PresentFrame(const FrameBitmap& frame) override;
  // MotionPresenter: only the OpenGL area draws moving slides; the
  // processor's area refuses them.
  bool BeginMotion(const FrameBitmap& source, const ScreenPlace& place, const FrameBitmap* backdrop,
                   ColorRef background) override;
  void PresentMotionFrame(const FramingRect& framing) override;
  void EndMotion() override;
  // SlideDisplay
  bool IsShowing() const override { return isVisible(); }
  void ShowFullScreen() override;
  void CloseDisplay() override;
  bool IsActiveWindow() const override { return isActiveWindow(); }
  void BringToForeground() override;
  bool IsTopmost() const override;
  void MakeTopmost() override;
  void ShowLoading() override;
  void HideLoading() override { lblLoading->hide(); }
  void FocusDisplay() override;
  void HideAllLabels() override;
  // LabelBoxView
  void ApplyLabelLayout(const LabelLayout& layout) override;
  void SetBoxText(LabelBox box, const QString& text) override;
  void HideTextBoxes() override;
  // LabelTextMeasure
  int TextWidth(const QString& text) override;
  int TextHeight() override;
  int ListTextWidth(const QString& text) override;
  int ListLineHeight() override;
  // ArtworkView
  void PaintArtwork(const FrameBitmap& art) override { pbArt->Present(art); }
  LabelRect ArtworkPlace() const override;
  double ScreenPixelsPerLabelPixel() const override;

  // The loading label with another text ("Making List..."), sized to it.
  void ShowLoadingText(const QString& text);
  QString LoadingText() const { return lblLoading->text(); }

  // Parts for the artwork subsystem and for tests.
  QWidget* ArtPanel() const { return pnlArt; }
  const ArtPaintBox* ArtBox() const { return pbArt; }
  LabelBoxWidget* TextBox(LabelBox box) const;
  QWidget* Box(LabelBox box) const;
  const ExifListWidget* ExifList() const { return lbExif; }
  // The last ordinary frame presented (the frames of a moving slide drawn
  // by the OpenGL area are not kept).
  const QImage& PresentedFrame() const;
  // The widget that paints the presented frame.
  QWidget* PaintArea() const { return area_; }
  // The OpenGL area when the display draws with OpenGL, else null.
  GlDisplayArea* GlArea() const { return glArea_; }
  QLabel* LoadingLabel() const { return lblLoading; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CentreLoadingLabel();
  // Covers the display screen again after it changed its size or scale, or
  // after the window was moved to another screen (a monitor unplugged).
  void FollowScreen();
  void WatchScreen(QScreen* screen);

  QPointer<QWidget> mainWindow_;
  QPointer<QMenu> contextMenu_;
  QPointer<QScreen> watchedScreen_;
  QMetaObject::Connection screenGeometryWatch_;
  QMetaObject::Connection screenScaleWatch_;
  QWidget* area_ = nullptr;  // the one of the two below in use
  DisplayPaintArea* paintArea_ = nullptr;
  GlDisplayArea* glArea_ = nullptr;
  LabelBoxWidget* pnlSlideName;
  LabelBoxWidget* pnlGName;
  LabelBoxWidget* pnlNum;
  LabelBoxWidget* pnlDate;
  LabelBoxWidget* pnlBGMName;
  LabelBoxWidget* pnlState;
  LabelBoxWidget* pnlClock;
  LabelBoxWidget* pnlGuide;
  QWidget* pnlExif;
  ExifListWidget* lbExif;
  QWidget* pnlArt;
  ArtPaintBox* pbArt;
  QLabel* lblLoading;
  QFont labelFont_;
  QFont listFont_;
  QFontMetrics labelMetrics_{QFont()};
  QFontMetrics listMetrics_{QFont()};
};
