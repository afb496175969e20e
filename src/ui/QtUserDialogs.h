#pragma once
// Message boxes and the event loop for core, on Qt Widgets.
#include <functional>

#include "platform/UserDialogs.h"

class QWidget;

class QtUserDialogs final : public UserDialogs {
 public:
  // parent: the window the boxes are centred on (may be null).
  explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;
  // A box that does not wait: the slide timer goes on while it is open. It
  // is shown over imageErrorParent (the display window) without taking the
  // keyboard from it. There is one such box in the program: a later error,
  // from any dialog set, replaces the text of the open box.
  void ShowImageError(const QString& text);
  void SetImageErrorParent(QWidget* parent) { imageErrorParent_ = parent; }
  // These dialogs with that box as their error box while showWithoutWaiting
  // says so: for the preview, whose unreadable picture must not hold up a
  // slideshow that starts or plays meanwhile. Otherwise the usual error box.
  UserDialogs& WithImageErrorBox() { return imageErrors_; }
  void SetImageErrorsWithoutWaiting(std::function<bool()> showWithoutWaiting) {
    imageErrorsWithoutWaiting_ = std::move(showWithoutWaiting);
  }
  bool AskYesNo(const QString& text) override;
  bool AskOkCancel(const QString& text) override;
  void ProcessPendingMessages() override;

  // The stored texts break lines with "\r"; a label needs "\n".
  static QString ToDisplayText(const QString& text);

 private:
  class ImageErrors final : public UserDialogs {
   public:
    explicit ImageErrors(QtUserDialogs& owner) : owner_(owner) {}
    void ShowInformation(const QString& text) override { owner_.ShowInformation(text); }
    void ShowError(const QString& text) override {
      if (owner_.imageErrorsWithoutWaiting_ && owner_.imageErrorsWithoutWaiting_()) {
        owner_.ShowImageError(text);
      } else {
        owner_.ShowError(text);
      }
    }
    bool AskYesNo(const QString& text) override { return owner_.AskYesNo(text); }
    bool AskOkCancel(const QString& text) override { return owner_.AskOkCancel(text); }
    void ProcessPendingMessages() override { owner_.ProcessPendingMessages(); }

   private:
    QtUserDialogs& owner_;
  };

  QWidget* parent_;
  QWidget* imageErrorParent_ = nullptr;
  std::function<bool()> imageErrorsWithoutWaiting_;
  ImageErrors imageErrors_{*this};
};
