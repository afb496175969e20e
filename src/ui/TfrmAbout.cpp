/*
 * Shows the about dialog: the program icon, name and version, a notice, a link-like label and an
 * OK button, in a fixed-size modal window. UrlLabel is a QLabel that looks and behaves like a
 * link. Hovering colours and underlines it and shows a hand cursor. A left-button release inside
 * it, or Return, Enter or Space while it has focus, calls OnClick. The dialog's OnClick closes the
 * dialog and then calls OpenLink if one is set.
 */
#include "ui/TfrmAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/HelpDocuments.h"
#include "ui/ProgramIcon.h"

namespace {

// The product name's colour: red 00, green 80, blue FF.
const QColor kProductColour(0x00, 0x80, 0xFF);

// Setting the palette's WindowText role changes the label's text colour.
void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

UrlLabel::UrlLabel(const QString& text, const QColor& hoverColour, QWidget* parent)
    : QLabel(text, parent), hoverColour_(hoverColour) {
  setObjectName(QStringLiteral("lblURL"));
  setAccessibleName(text);
  // Strong focus lets Tab reach the label, so it can also be used from the keyboard.
  setFocusPolicy(Qt::StrongFocus);
  // Starts with the plain look: black text, no underline, default cursor.
  ShowHover(false);
}

void UrlLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // These keys are taken only when OnClick is set; otherwise they pass on to QLabel.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && OnClick) {
    OnClick();
    return;
  }
  QLabel::keyPressEvent(event);
}

void UrlLabel::ShowHover(bool hover) {
  SetTextColour(this, hover ? hoverColour_ : QColor(Qt::black));
  QFont f = font();
  f.setUnderline(hover);
  setFont(f);
  if (hover) setCursor(Qt::PointingHandCursor);
  else unsetCursor();
}

void UrlLabel::enterEvent(QEnterEvent* event) {
  ShowHover(true);
  QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event) {
  ShowHover(false);
  QLabel::leaveEvent(event);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The release must fall inside the label, so pressing, dragging off the label and letting go
  // does nothing. The base handler still runs.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
  QLabel::mouseReleaseEvent(event);
}

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  setModal(true);
  // The fixed size of 264×154 means the dialog cannot be resized.
  setFixedSize(264, 154);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("imgIcon"));
  icon->setPixmap(ProgramIcon().pixmap(40, 40));
  icon->setFixedSize(40, 40);

  lblProduct = new QLabel(QString::fromLatin1(kProductName), this);
  lblProduct->setObjectName(QStringLiteral("lblProduct"));
  QFont productFont = lblProduct->font();
  productFont.setBold(true);
  productFont.setPixelSize(16);
  lblProduct->setFont(productFont);
  SetTextColour(lblProduct, kProductColour);

  lblVersion = new QLabel(QString::fromLatin1(kProductVersionText), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  auto* notice = new QLabel(QStringLiteral("配布元：Brinmora プロジェクト"), this);
  notice->setObjectName(QStringLiteral("lblNotice"));
  // The help page beside the program stands for the maker's web site: it
  // ships with every copy and needs no network.
  lblURL = new UrlLabel(kHelpFileName, kProductColour, this);
  lblURL->OnClick = [this] {
    // The dialog is closed before OpenLink runs, so it is gone by the time the link opens.
    close();
    if (OpenLink) OpenLink();
  };
  auto* free = new QLabel(QStringLiteral("Free Software"), this);
  free->setObjectName(QStringLiteral("lblFree"));

  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  // OK is the default button, but when the link label has focus its own key handler takes Enter
  // first.
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  // The cast gives every element of the initializer list the same type, QLabel*.
  for (QLabel* label : {lblProduct, lblVersion, notice, static_cast<QLabel*>(lblURL), free}) texts->addWidget(label);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addSpacing(8);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(top);
  layout->addStretch();
  layout->addLayout(buttons);
}
