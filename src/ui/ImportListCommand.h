#pragma once
// The list import of the main window: the File menu's item and the import
// button of the slideshow tab open the import dialog, whose results reach the
// lists and their tabs.
#include <QObject>

#include "ui/MainWindowParts.h"

class ListEditor;
class SlideshowLibraryView;
class TfrmImport;

class ImportListCommand final : public QObject {
 public:
  // Enables the menu item and the button and connects them.
  ImportListCommand(MainWindowParts parts, SlideshowLibraryView& view, ListEditor& editor);

  // The import dialog the program made; without it one is made when first needed.
  void UseDialog(TfrmImport* import);
  TfrmImport* Dialog();

 private:
  void Attach();

  MainWindowParts parts_;
  SlideshowLibraryView& view_;
  ListEditor& editor_;
  TfrmImport* import_ = nullptr;
};
