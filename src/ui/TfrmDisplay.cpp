/*
 * Builds and drives the borderless full-screen slideshow window. The constructor picks one paint
 * area: an OpenGL area when DisplayDrawsWithGl says so, otherwise a plain painted one. Every
 * overlay box and the loading label are made children of that area, so they lie over whatever
 * frame it shows. Frames, moving slides and colours are passed on to the chosen area; the
 * constructor sets glArea_ or paintArea_, never both. The window's size follows the main window's
 * screen through two signal connections that WatchScreen swaps. Label layouts arrive whole through
 * ApplyLabelLayout, which walks the boxes by LabelBox value from 0 to kLabelBoxCount - 1.
 */
#include "ui/TfrmDisplay.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "display/FrameLog.h"
#include "ui/GlDisplayProbe.h"

namespace {

constexpr ColorRef kDarkGrey = 3223857;  // loading label and artwork panel
// Sizes are set in pixels rather than points, so the text keeps the same logical height whatever
// dots per inch the screen reports.
constexpr int kLabelFontPixels = 13;
constexpr int kListFontPixels = 12;
constexpr int kLoadingFontPixels = 19;
// Added to both the text's width and its height in ShowLoadingText, so the label is 10 pixels
// wider and taller than its text, which leaves 5 pixels on each side of the centred text.
constexpr int kLoadingPadding = 10;

// Only the three channels are taken and the alpha stays at its default, so every colour made here
// is opaque.
QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Every font made here names kLabelFontFace. When that family is missing, the substitute
// registered in RegisterFontSubstitutes is drawn instead.
QFont FaceFont(int pixels, bool bold = false) {
  QFont f(QString::fromUtf8(TfrmDisplay::kLabelFontFace));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Without setAutoFillBackground a child widget does not paint its Window colour, and the palette
// change would not show.
void FillWith(QWidget* w, ColorRef colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// Called from the constructor before any font or metrics object is made, so the metrics taken
// there already measure the substitute face.
void TfrmDisplay::RegisterFontSubstitutes() {
  QFont::insertSubstitution(QString::fromUtf8(kLabelFontFace), QStringLiteral("IPAPGothic"));
}

// The window has no parent, so it is a top-level window of its own; mainWindow_ is used only to
// choose the screen it covers.
TfrmDisplay::TfrmDisplay(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
  RegisterFontSubstitutes();
  setObjectName(QStringLiteral("frmDisplay"));
  setWindowTitle(QStringLiteral("Brinmora"));
  // The window promises to paint every pixel itself, so Qt does not clear it before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  labelFont_ = FaceFont(kLabelFontPixels);
  listFont_ = FaceFont(kListFontPixels);
  // The metrics are taken once here, and TextWidth and the other measuring calls use these copies.
  // Changing labelFont_ later would not change what they report.
  labelMetrics_ = QFontMetrics(labelFont_);
  listMetrics_ = QFontMetrics(listFont_);

  // Chosen once: the same area shows every frame, so switching between
  // still and moving slides never swaps widgets on screen.
  if (DisplayDrawsWithGl()) {
    glArea_ = new GlDisplayArea(this);
    area_ = glArea_;
  } else {
    paintArea_ = new DisplayPaintArea(this);
    area_ = paintArea_;
  }
  // Each text box is a child of area_ rather than of the window, so it is drawn over the frame.
  // Each box is given labelFont_, the font the label metrics were taken from.
  auto makeBox = [this] {
    auto* box = new LabelBoxWidget(area_);
    box->SetTextFont(labelFont_);
    return box;
  };
  pnlSlideName = makeBox();
  pnlGName = makeBox();
  pnlNum = makeBox();
  pnlDate = makeBox();
  pnlBGMName = makeBox();
  pnlState = makeBox();
  pnlClock = makeBox();
  pnlGuide = makeBox();

  // Mouse events pass through the Exif panel to whatever lies beneath it.
  pnlExif = new QWidget(area_);
  pnlExif->setAttribute(Qt::WA_TransparentForMouseEvents);
  lbExif = new ExifListWidget(pnlExif);
  lbExif->setFont(listFont_);
  pnlExif->hide();

  pnlArt = new QWidget(area_);
  FillWith(pnlArt, kDarkGrey);
  pbArt = new ArtPaintBox(pnlArt);
  pnlArt->hide();

  // Plain text, so a string passed to ShowLoadingText is never read as rich text.
  lblLoading = new QLabel(QStringLiteral("Now Loading..."), area_);
  lblLoading->setFont(FaceFont(kLoadingFontPixels, true));
  lblLoading->setAlignment(Qt::AlignCenter);
  lblLoading->setTextFormat(Qt::PlainText);
  FillWith(lblLoading, kDarkGrey);
  QPalette lp = lblLoading->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  lblLoading->setPalette(lp);
  lblLoading->hide();

  // A background of 0 and default DisplayColours give the window a starting palette before any
  // slideshow options arrive.
  ApplyColours(0, DisplayColours{});
  const QSize m = MonitorSize();
  resize(m);
  // ShowLoadingText sizes the label to its text and centres it on MonitorSize. It also shows the
  // label, which is why the label is hidden again on the next line.
  ShowLoadingText(lblLoading->text());
  lblLoading->hide();
}

// mainWindow_ is a QPointer, so a destroyed main window reads as null and the primary screen is
// used. The result can still be null when no screen exists; the callers check for that.
QScreen* TfrmDisplay::DisplayScreen() const {
  QScreen* screen = mainWindow_ ? mainWindow_->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QSize TfrmDisplay::MonitorSize() const {
  QScreen* screen = DisplayScreen();
  // Falls back to 1024x768 when no screen is available.
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Example: a 1536x864 logical screen with a ratio of 1.25 gives 1920x1080 device pixels.
QSize TfrmDisplay::MonitorPixels() const {
  QScreen* screen = DisplayScreen();
  // QSize times a real rounds each side, as a window's backing store does.
  return screen ? screen->geometry().size() * screen->devicePixelRatio() : QSize(1024, 768);
}

double TfrmDisplay::ScreenPixelsPerLabelPixel() const {
  QScreen* screen = DisplayScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

// The window and the paint area both take the background colour, so any margin around a frame
// smaller than the screen matches it. Each text box gets its pair of colours in the order
// SetColours takes them, and the Exif panel and its list share ExifColor.
void TfrmDisplay::ApplyColours(ColorRef background, const DisplayColours& c) {
  FillWith(this, background);
  if (glArea_) glArea_->SetBackground(ToQColor(background));
  else paintArea_->SetBackground(ToQColor(background));
  pnlSlideName->SetColours(ToQColor(c.SlideNameFColor), ToQColor(c.SlideNameColor));
  pnlGName->SetColours(ToQColor(c.GNameFColor), ToQColor(c.GNameColor));
  pnlNum->SetColours(ToQColor(c.NumFColor), ToQColor(c.NumColor));
  pnlDate->SetColours(ToQColor(c.DateFColor), ToQColor(c.DateColor));
  pnlBGMName->SetColours(ToQColor(c.BGMNameFColor), ToQColor(c.BGMNameColor));
  pnlState->SetColours(ToQColor(c.StateFColor), ToQColor(c.StateColor));
  pnlClock->SetColours(ToQColor(c.ClockFColor), ToQColor(c.ClockColor));
  pnlGuide->SetColours(ToQColor(c.GuideFColor), ToQColor(c.GuideColor));
  FillWith(pnlExif, c.ExifColor);
  lbExif->SetColours(ToQColor(c.ExifFColor), ToQColor(c.ExifColor));
}

// When a frame log is active, it counts every presented frame; PresentMotionFrame reports to it
// the same way.
void TfrmDisplay::PresentFrame(const FrameBitmap& frame) {
  if (glArea_) glArea_->Present(frame);
  else paintArea_->Present(frame);
  if (FrameLog* log = FrameLog::Active()) log->Presented();
}

const QImage& TfrmDisplay::PresentedFrame() const { return glArea_ ? glArea_->Frame() : paintArea_->Frame(); }

// Without the OpenGL area this returns false, and the caller has to show still frames instead.
// With it, the area's own answer is returned.
bool TfrmDisplay::BeginMotion(const FrameBitmap& source, const ScreenPlace& place, const FrameBitmap* backdrop,
                              ColorRef background) {
  return glArea_ && glArea_->BeginMotion(source, place, backdrop, background);
}

void TfrmDisplay::PresentMotionFrame(const FramingRect& framing) {
  if (!glArea_) return;
  glArea_->PresentMotionFrame(framing);
  if (FrameLog* log = FrameLog::Active()) log->Presented();
}

void TfrmDisplay::EndMotion() {
  if (glArea_) glArea_->EndMotion();
}

void TfrmDisplay::ShowFullScreen() {
  QScreen* screen = DisplayScreen();
  // The flag is set before the window is shown, because changing flags on a shown window hides it
  // (see MakeTopmost).
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (screen != nullptr) {
    winId();  // the native window must exist before it can be moved to a screen
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    // Resolution and scale changes of this screen now reach FollowScreen. UniqueConnection keeps
    // repeated calls from connecting screenChanged more than once.
    WatchScreen(screen);
    // The window system may move the window itself (its monitor unplugged).
    connect(windowHandle(), &QWindow::screenChanged, this, &TfrmDisplay::FollowScreen, Qt::UniqueConnection);
  }
  // raise and activateWindow after showing put the window in front and give it the keyboard.
  showFullScreen();
  raise();
  activateWindow();
}

// Only one screen is watched at a time: both old connections are dropped before new ones are made,
// so FollowScreen runs once per change. Passing the same screen keeps the existing connections,
// and passing null only stops watching, as CloseDisplay does.
void TfrmDisplay::WatchScreen(QScreen* screen) {
  if (screen == watchedScreen_) return;
  disconnect(screenGeometryWatch_);
  disconnect(screenScaleWatch_);
  watchedScreen_ = screen;
  if (screen == nullptr) return;
  // A new resolution changes the geometry; a new desktop scale changes the
  // geometry and the device pixel ratio (reported with the dots per inch).
  screenGeometryWatch_ = connect(screen, &QScreen::geometryChanged, this, &TfrmDisplay::FollowScreen);
  screenScaleWatch_ = connect(screen, &QScreen::physicalDotsPerInchChanged, this, &TfrmDisplay::FollowScreen);
}

// Does nothing while the window is hidden, so a closed display never comes back. Otherwise the
// screen is looked up again from the main window, and each step runs only where something differs,
// so a repeated signal changes nothing.
void TfrmDisplay::FollowScreen() {
  if (!isVisible()) return;
  QScreen* screen = DisplayScreen();
  if (screen == nullptr) return;
  WatchScreen(screen);
  if (windowHandle() != nullptr && windowHandle()->screen() != screen) windowHandle()->setScreen(screen);
  if (geometry() != screen->geometry()) setGeometry(screen->geometry());
  if (!isFullScreen()) showFullScreen();
}

// The frame log is written before the window hides. The topmost flag is cleared after hide, when
// changing a flag can no longer hide a shown window.
void TfrmDisplay::CloseDisplay() {
  if (FrameLog* log = FrameLog::Active()) log->Write();
  WatchScreen(nullptr);
  hide();
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

void TfrmDisplay::BringToForeground() {
  // A minimised display is restored full screen rather than at a normal size.
  if (isMinimized()) showFullScreen();
  raise();
  activateWindow();
}

bool TfrmDisplay::IsTopmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Setting the flag hides a shown window, so the window is shown full screen again only if it was
// visible before. A window that is already topmost is left untouched and is not hidden.
void TfrmDisplay::MakeTopmost() {
  if (IsTopmost()) return;
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides the window
  if (wasVisible) showFullScreen();
}

void TfrmDisplay::ShowLoading() {
  CentreLoadingLabel();
  lblLoading->show();
  lblLoading->raise();
  lblLoading->repaint();
}

// Example: text 120 pixels wide in a font 23 pixels high gives a 130x33 label.
void TfrmDisplay::ShowLoadingText(const QString& text) {
  lblLoading->setText(text);
  const QFontMetrics fm(lblLoading->font());
  lblLoading->resize(fm.horizontalAdvance(text) + kLoadingPadding, fm.height() + kLoadingPadding);
  ShowLoading();
}

// Centres on MonitorSize rather than on the window's own size, so the position is right even
// before the window has been resized. Example: a 130x33 label on 1920x1080 goes to (895, 523),
// because integer division drops the half pixel.
void TfrmDisplay::CentreLoadingLabel() {
  const QSize m = MonitorSize();
  lblLoading->move((m.width() - lblLoading->width()) / 2, (m.height() - lblLoading->height()) / 2);
}

void TfrmDisplay::FocusDisplay() {
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

// Art and Exif are not text boxes and return null. Any loop over every LabelBox has to check for
// that, as HideTextBoxes and ApplyLabelLayout do.
LabelBoxWidget* TfrmDisplay::TextBox(LabelBox box) const {
  switch (box) {
    case LabelBox::SlideName: return pnlSlideName;
    case LabelBox::GName: return pnlGName;
    case LabelBox::Num: return pnlNum;
    case LabelBox::Date: return pnlDate;
    case LabelBox::BGMName: return pnlBGMName;
    case LabelBox::State: return pnlState;
    case LabelBox::Clock: return pnlClock;
    case LabelBox::Guide: return pnlGuide;
    case LabelBox::Art:
    case LabelBox::Exif: break;
  }
  return nullptr;
}

QWidget* TfrmDisplay::Box(LabelBox box) const {
  if (box == LabelBox::Exif) return pnlExif;
  if (box == LabelBox::Art) return pnlArt;
  return TextBox(box);
}

void TfrmDisplay::HideTextBoxes() {
  // The cast relies on LabelBox values running from 0 to kLabelBoxCount - 1.
  for (int i = 0; i < kLabelBoxCount; ++i) {
    if (LabelBoxWidget* b = TextBox(static_cast<LabelBox>(i))) b->hide();
  }
}

void TfrmDisplay::HideAllLabels() {
  // Box returns a widget for every kind, including Art and Exif. The Exif list's lines are cleared
  // as well as hidden.
  for (int i = 0; i < kLabelBoxCount; ++i) Box(static_cast<LabelBox>(i))->hide();
  lbExif->Clear();
}

// For each box the text is set first, then the geometry, then the visibility, so a box appears
// already holding its new text and place. The Exif list's rectangle is in the Exif panel's
// coordinates, since that panel is its parent.
void TfrmDisplay::ApplyLabelLayout(const LabelLayout& layout) {
  for (int i = 0; i < kLabelBoxCount; ++i) {
    const LabelBox which = static_cast<LabelBox>(i);
    const LabelBoxState& s = layout.Boxes[static_cast<std::size_t>(i)];
    QWidget* w = Box(which);
    if (LabelBoxWidget* text = TextBox(which)) text->SetText(s.Text);
    w->setGeometry(s.Rect.Left, s.Rect.Top, s.Rect.Width, s.Rect.Height);
    // The artwork box fills the art panel from its top-left corner.
    if (which == LabelBox::Art) pbArt->setGeometry(0, 0, s.Rect.Width, s.Rect.Height);
    if (which == LabelBox::Exif) {
      lbExif->SetLines(layout.ExifLines);
      const LabelRect& r = layout.ExifListRect;
      lbExif->setGeometry(r.Left, r.Top, r.Width, r.Height);
    }
    w->setVisible(s.Visible);
  }
  // Raised again so that a box shown by this layout cannot cover the loading label.
  lblLoading->raise();
  if (OnLabelChecks) OnLabelChecks(layout.Checked);
}

void TfrmDisplay::SetBoxText(LabelBox box, const QString& text) {
  if (LabelBoxWidget* b = TextBox(box)) b->SetText(text);
}

// Reads back the panel rectangle last set by ApplyLabelLayout, in the coordinates of area_.
LabelRect TfrmDisplay::ArtworkPlace() const {
  const QRect r = pnlArt->geometry();
  return LabelRect{r.x(), r.y(), r.width(), r.height()};
}

int TfrmDisplay::TextWidth(const QString& text) { return labelMetrics_.horizontalAdvance(text); }
int TfrmDisplay::TextHeight() { return labelMetrics_.height(); }
int TfrmDisplay::ListTextWidth(const QString& text) { return listMetrics_.horizontalAdvance(text); }
int TfrmDisplay::ListLineHeight() { return listMetrics_.height(); }

// The menu is held through a QPointer. Each time it is about to show, the guard callback runs;
// passing null removes the menu.
void TfrmDisplay::SetContextMenu(QMenu* menu) {
  contextMenu_ = menu;
  if (menu == nullptr) return;
  connect(menu, &QMenu::aboutToShow, this, [this] {
    if (OnContextMenuGuardCleared) OnContextMenuGuardCleared();
  });
}

void TfrmDisplay::contextMenuEvent(QContextMenuEvent* event) {
  // When OnContextMenuRequest is set and returns false, nothing more happens, and the guard
  // callback does not run either.
  if (OnContextMenuRequest && !OnContextMenuRequest()) return;  // swallowed
  if (contextMenu_ == nullptr) {
    // With no menu, the guard is cleared here instead, because no aboutToShow will come to clear
    // it.
    if (OnContextMenuGuardCleared) OnContextMenuGuardCleared();
    return;
  }
  contextMenu_->popup(event->globalPos());
}

void TfrmDisplay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Every showing of the window clears the guard.
  if (OnContextMenuGuardCleared) OnContextMenuGuardCleared();
}

void TfrmDisplay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The paint area always fills the window, and the loading label is centred again.
  area_->setGeometry(rect());
  CentreLoadingLabel();
}
