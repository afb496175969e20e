#pragma once
// The version box ("バージョン情報"): the program icon, name and version, the
// distributor's notice and a link to the help page shipped with the program.
#include <QDialog>
#include <QLabel>
#include <functional>

class QPushButton;

// A label that works as a link: it lights up under the pointer and runs
// OnClick when clicked, or when Enter or Space is pressed on it.
class UrlLabel final : public QLabel {
  Q_OBJECT
 public:
  UrlLabel(const QString& text, const QColor& hoverColour, QWidget* parent);
  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowHover(bool hover);
  QColor hoverColour_;
};

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  // Opens the help page; the main window hands over its Help command.
  std::function<void()> OpenLink;

  QLabel* lblProduct;
  QLabel* lblVersion;
  UrlLabel* lblURL;
  QPushButton* btnOK;
};

// The program's name and version, as the version box shows them.
inline constexpr const char* kProductName = "Brinmora";
inline constexpr const char* kProductVersionText = "Version 1.3";
