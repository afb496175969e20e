/*
 * Implements UserDialogs with QMessageBox. Information, error and question boxes are modal and
 * wait for an answer. Image errors use a single reused non-modal box that does not take focus, so
 * a running slideshow is not held up. All texts pass through ToDisplayText first.
 */
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Brinmora");

// exec blocks until the user closes the box.
void ShowOk(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, kTitle, QtUserDialogs::ToDisplayText(text), QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

QString QtUserDialogs::ToDisplayText(const QString& text) {
  QString shown = text;
  // Pairs are replaced first, so "a\r\nb" becomes "a\nb"; replacing single "\r" first would give
  // "a\n\nb".
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void QtUserDialogs::ShowInformation(const QString& text) {
  ShowOk(parent_, QMessageBox::Information, text);
}

void QtUserDialogs::ShowError(const QString& text) { ShowOk(parent_, QMessageBox::Critical, text); }

void QtUserDialogs::ShowImageError(const QString& text) {
  // The QPointer becomes null once the box is deleted on close, so the next error creates a fresh
  // box.
  static QPointer<QMessageBox> imageErrorBox;
  // Without an image error parent the main parent is used.
  QWidget* parent = imageErrorParent_ ? imageErrorParent_ : parent_;
  if (imageErrorBox) {
    imageErrorBox->setText(ToDisplayText(text));
    // A box the preview opened moves over the display when the show reports
    // into it, so the display window does not hide it.
    if (imageErrorBox->parentWidget() != parent) {
      // Passing the current window flags keeps the box a top-level window; changing the parent
      // hides a widget, so it is shown again.
      imageErrorBox->setParent(parent, imageErrorBox->windowFlags());
      imageErrorBox->show();
    }
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Critical, kTitle, ToDisplayText(text), QMessageBox::Ok, parent);
  // Deleted on close, which also resets imageErrorBox.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  // The display window keeps the keys, so the show can still be driven.
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  imageErrorBox = box;
  box->show();
}

bool QtUserDialogs::AskYesNo(const QString& text) {
  QMessageBox box(QMessageBox::Question, kTitle, ToDisplayText(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  // Japanese captions even where Qt's own translations are missing.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
  // Yes is the default, so Enter answers yes; any other result, such as closing the box, counts as
  // no.
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

bool QtUserDialogs::AskOkCancel(const QString& text) {
  QMessageBox box(QMessageBox::Question, kTitle, ToDisplayText(text),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  // OK is the default; anything but OK returns false.
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

// Runs pending events so the UI stays responsive during long work in core.
void QtUserDialogs::ProcessPendingMessages() { QApplication::processEvents(); }
