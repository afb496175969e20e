#pragma once
// Files and folders dropped from a file manager on the main window join the
// lists (through the list tabs, once the drop itself has finished).
#include <QObject>

class LibraryTabs;
class QWidget;

class FileDrops final : public QObject {
 public:
  // Lets window take drops and watches them.
  FileDrops(QWidget& window, LibraryTabs& listTabs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  LibraryTabs& listTabs_;
};
