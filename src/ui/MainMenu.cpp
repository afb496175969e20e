/*
 * Builds the main window's menu bar and returns a pointer to each menu and item in a
 * MainMenuActions record, so other code can enable, hide or connect them by field. Items start
 * disabled unless created with enabled set, and each gets an object name equal to its field name.
 * Two further actions are parented to the window but placed in no menu; they carry the up and down
 * arrow shortcuts, which SetArrowKeysActive hands out or withdraws.
 */
#include "ui/MainMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Adds an entry that starts disabled unless enabled is passed; the caption is read as UTF-8 so the
// Japanese text survives, the object name as Latin-1.
QAction* Item(QMenu* menu, const char* name, const char* caption, bool enabled = false) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(enabled);
  return action;
}

// Adds a submenu under parent, named the same way as the items so it can be looked up by object
// name.
QMenu* Menu(QMenu* parent, const char* name, const char* caption) {
  QMenu* menu = parent->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// Owned by the window but shown nowhere: the list tabs attach it to the two
// lists, so its key reaches a list before the list's own handling and
// reaches every other control untouched (spin boxes and drop-downs step
// with the arrow keys).
QAction* Hidden(QMainWindow* window, const char* name) {
  auto* action = new QAction(QString::fromLatin1(name), window);
  action->setObjectName(QString::fromLatin1(name));
  // WidgetShortcut makes the key fire only while a widget the action is added to has focus; with a
  // wider context the arrows would be taken from every control in the window.
  action->setShortcutContext(Qt::WidgetShortcut);
  return action;
}

}  // namespace

// False clears both shortcuts with an empty key sequence, so the arrows are free for other owners;
// true gives them back.
void MainMenuActions::SetArrowKeysActive(bool idle) {
  mnArrowUP->setShortcut(idle ? QKeySequence(Qt::Key_Up) : QKeySequence());
  mnArrowDown->setShortcut(idle ? QKeySequence(Qt::Key_Down) : QKeySequence());
}

MainMenuActions BuildMainMenu(QMainWindow* window) {
  // Value-initialised so every pointer in the record starts null before the menus fill it.
  MainMenuActions m{};
  QMenuBar* bar = window->menuBar();

  m.mnFile = bar->addMenu(QStringLiteral("ファイル(&F)"));
  m.mnFile->setObjectName(QStringLiteral("mnFile"));
  m.mnSlide = Item(m.mnFile, "mnSlide", "スライドショー再生(&P)");
  m.mnFile->addSeparator();
  m.mnImportList = Item(m.mnFile, "mnImportList", "リストのインポート(&I)...");
  m.mnFile->addSeparator();
  m.mnOption = Item(m.mnFile, "mnOption", "詳細オプション(&O)", true);
  m.mnOption->setCheckable(true);
  m.mnReset = Item(m.mnFile, "mnReset", "オプションのリセット(&R)");
  m.mnFile->addSeparator();
  m.OpenExePlace = Item(m.mnFile, "OpenExePlace", "プログラムの場所を開く(&P)", true);
  m.mnFile->addSeparator();
  m.mnExit = Item(m.mnFile, "mnExit", "終了(&X)", true);

  m.Tool1 = bar->addMenu(QStringLiteral("ツール(&T)"));
  m.Tool1->setObjectName(QStringLiteral("Tool1"));
  m.mnCDMake = Menu(m.Tool1, "mnCDMake", "CD作成(&C)");
  m.mnMakeWorkDir = Item(m.mnCDMake, "mnMakeWorkDir", "作業フォルダの新規作成(&W)...");
  m.mnCDEdit = Menu(m.mnCDMake, "mnCDEdit", "CDの編集(&C)");
  // Hidden through its menu action, the entry the parent menu shows, rather than through the QMenu
  // widget.
  m.mnCDEdit->menuAction()->setVisible(false);
  m.mnParentExe = Item(m.Tool1, "mnParentExe", "親（通常モード）へ切り替え(&P)");
  m.mnParentExe->setVisible(false);
  m.CD1 = Item(m.Tool1, "CD1", "CD作成終了チェック");
  m.CD1->setVisible(false);
  m.mnCDMakeClose = Item(m.Tool1, "mnCDMakeClose", "CD作成の終了");
  m.mnCDMakeClose->setVisible(false);

  m.mnHelp = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  m.mnHelp->setObjectName(QStringLiteral("mnHelp"));
  m.mnHelpDoc = Item(m.mnHelp, "mnHelpDoc", "ヘルプ(&H)");
  m.mnReadMe = Item(m.mnHelp, "mnReadMe", "ReadMe(&R)");
  m.mnHelp->addSeparator();
  m.mnAbout = Item(m.mnHelp, "mnAbout", "バージョン情報(&A)");

  m.mnArrowUP = Hidden(window, "mnArrowUP");
  m.mnArrowDown = Hidden(window, "mnArrowDown");
  // Starts in the idle state, with the arrow keys assigned.
  m.SetArrowKeysActive(true);
  return m;
}
