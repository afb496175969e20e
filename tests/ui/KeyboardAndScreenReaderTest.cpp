// The main window and its dialogs used with the keyboard only and through
// the accessibility interface a screen reader uses: keys reach the control
// that has the focus, the slideshow list switches by keyboard, check marks
// are set by Space and by the row's action, and every control the focus can
// reach has a name of its own.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "MessageBoxAnswer.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/LibraryTestFiles.h"
#include "ui/ImportListCommand.h"
#include "ui/TfrmImport.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmWork.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A library of three slideshows; the first lists three folders.
struct KeyboardWindow : ::testing::Test {
  QTemporaryDir dir;
  QString program = dir.path() + "/program/";
  QString photos = dir.path() + "/Photos/";
  MessageBoxAnswer answer;

  void SetUp() override {
    QStringList folders;
    for (const char* name : {"Alps", "Beach", "City"}) {
      // Real pictures: the preview decodes the current folder's first one.
      MakeImageFolder(photos + name);
      QImage picture(16, 12, QImage::Format_RGB32);
      picture.fill(Qt::darkCyan);
      ASSERT_TRUE(picture.save(photos + name + "/a.jpg"));
      folders << photos + name + ",1";
    }
    for (const char* name : {"春", "夏", "秋"}) MakeFile(program + "SlideShow/" + name + "/Slide.ini", "");
    ASSERT_TRUE(WriteTextLines(program + "SlideShow/春/DIR.dat", folders));
    ASSERT_TRUE(WriteTextLines(program + "SlideShow/SlideShow.dat", {"春", "夏", "秋"}));
    MakeFile(program + "App.ini", "[SlideShow]\r\nLastSlideShowName=春\r\n");
  }

  // The window started, shown, active and folded out.
  void Open(TfrmMain& window) {
    window.StartUpSequence({});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (!window.IsDetailOptionsShown()) window.ToggleDetailOptions();
    Settle();
  }

  static void Focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    Settle();
    ASSERT_TRUE(widget->hasFocus()) << widget->objectName().toStdString();
  }
};

// The controls the focus can reach on the tab shown now (or could, once
// enabled).
QList<QWidget*> ReachableControls(QWidget* window, bool enabledOnly = true) {
  QList<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || (enabledOnly && !w->isEnabled())) continue;
    // The edit inside a spin box or a drop-down is part of that control.
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    controls << w;
  }
  return controls;
}

TEST_F(KeyboardWindow, ArrowKeysStepSpinBoxesAndDropDownsAndStillMoveInTheLists) {
  TfrmMain window(program);
  Open(window);
  const DetailTabs& tabs = window.Tabs();
  OptionControls& c = window.Controls();

  // The folder list first: a click and ↓ there, which once took the arrow
  // keys from every other control.
  tabs.PageControl1->setCurrentWidget(tabs.TabDir);
  Focus(tabs.lvDirList);
  tabs.lvDirList->setCurrentItem(tabs.lvDirList->topLevelItem(0));
  QTest::keyClick(tabs.lvDirList, Qt::Key_Down);
  EXPECT_EQ(window.Library().CurrentFolderIndex(), 1);
  QTest::keyClick(tabs.lvDirList, Qt::Key_Down);
  EXPECT_EQ(window.Library().CurrentFolderIndex(), 2);
  QTest::keyClick(tabs.lvDirList, Qt::Key_Up);
  EXPECT_EQ(window.Library().CurrentFolderIndex(), 1);

  // Every spin box and drop-down on every tab.
  c.chkUseLimit->setChecked(true);
  int spinBoxes = 0, dropDowns = 0;
  for (int tab = 0; tab < tabs.PageControl1->count(); ++tab) {
    if (!tabs.PageControl1->isTabVisible(tab)) continue;
    tabs.PageControl1->setCurrentIndex(tab);
    Settle();
    for (QWidget* w : ReachableControls(&window)) {
      SCOPED_TRACE(w->objectName().toStdString());
      if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        ++spinBoxes;
        spin->setValue(spin->minimum() + spin->singleStep());
        const int before = spin->value();
        Focus(spin);
        QTest::keyClick(spin, Qt::Key_Up);
        EXPECT_EQ(spin->value(), before + spin->singleStep());
        QTest::keyClick(spin, Qt::Key_Down);
        QTest::keyClick(spin, Qt::Key_Down);
        EXPECT_EQ(spin->value(), before - spin->singleStep());
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() < 2) continue;
        ++dropDowns;
        combo->setCurrentIndex(0);
        Focus(combo);
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), 1);
        QTest::keyClick(combo, Qt::Key_Up);
        EXPECT_EQ(combo->currentIndex(), 0);
      }
    }
  }
  // 表示間隔, 1フォルダの表示枚数, ジャンプ先 (off), 長辺, 表示枚数 (off unless
  // the timing asks for it): at least the first two and 長辺.
  EXPECT_GE(spinBoxes, 3);
  EXPECT_GE(dropDowns, 10);
  window.close();
}

TEST_F(KeyboardWindow, TheSlideshowListSwitchesByKeyboardAndByAScreenReadersSelection) {
  {
    TfrmMain window(program);
    Open(window);
    const DetailTabs& tabs = window.Tabs();
    tabs.PageControl1->setCurrentWidget(tabs.TabSlideShow);
    QListWidget* list = tabs.lbSlideShow;
    ASSERT_EQ(window.Library().CurrentName(), "春");
    Focus(list);
    QTest::keyClick(list, Qt::Key_Down);
    Settle();
    EXPECT_EQ(window.Library().CurrentName(), "夏");
    EXPECT_EQ(tabs.lblCurrentSlideShow->text(), "現在のスライドショー ： 夏");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(tabs.lvDirList->topLevelItemCount(), 0);

    // A screen reader selects the third row through the list's table.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(table && table->tableInterface());
    EXPECT_TRUE(table->tableInterface()->selectRow(2));
    Settle();
    EXPECT_EQ(window.Library().CurrentName(), "秋");

    // Back up to the first, whose folders come back.
    QTest::keyClick(list, Qt::Key_Home);
    Settle();
    EXPECT_EQ(window.Library().CurrentName(), "春");
    EXPECT_EQ(tabs.lvDirList->topLevelItemCount(), 3);
    QTest::keyClick(list, Qt::Key_Down);
    Settle();
    window.close();
  }
  EXPECT_TRUE(answer.texts.isEmpty()) << answer.texts.join("\n").toStdString();
  EXPECT_EQ(IniFile(program + "App.ini").ReadString("SlideShow", "LastSlideShowName", ""), "夏");
  EXPECT_TRUE(QFileInfo(program + "SlideShow/夏/DIR.dat").isFile());
}

// A row of a check list as a screen reader sees it.
struct Row {
  bool checkable;
  bool checked;
};
Row RowState(QAccessibleInterface* cell) {
  const QAccessible::State s = cell->state();
  return {bool(s.checkable), bool(s.checked)};
}

void Toggle(QAccessibleInterface* cell) {
  ASSERT_NE(cell->actionInterface(), nullptr);
  ASSERT_TRUE(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

TEST(CheckLists, SpaceAndTheRowsActionTickTheWorkFolderDialogsSlideshows) {
  TfrmWork dialog;
  dialog.Prepare({"春", "夏", "秋"}, "春");
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.chkUseSlideShow->setChecked(true);
  QListWidget* list = dialog.clbSlideShow;

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "既存のスライドショーをCD作成に利用する");
  ASSERT_EQ(table->childCount(), 3);
  QAccessibleInterface* summer = table->child(1);
  EXPECT_EQ(summer->text(QAccessible::Name), "夏");
  EXPECT_TRUE(RowState(summer).checkable);
  EXPECT_FALSE(RowState(summer).checked);
  Toggle(summer);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(RowState(summer).checked);
  EXPECT_TRUE(list->selectedItems().isEmpty()) << "the action ticks, it does not select";
  Toggle(summer);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

  list->setFocus();
  list->setCurrentRow(2);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(dialog.Request().CheckedSlideshows, QStringList{"秋"});
}

TEST_F(KeyboardWindow, SpaceAndTheRowsActionTickFoldersAndEffects) {
  TfrmMain window(program);
  Open(window);
  const DetailTabs& tabs = window.Tabs();
  tabs.PageControl1->setCurrentWidget(tabs.TabDir);
  QTreeWidget* folders = tabs.lvDirList;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(folders);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 3);
  // The header row comes first among the children, as the view counts them.
  EXPECT_EQ(table->child(0)->role(), QAccessible::ColumnHeader);
  QAccessibleInterface* beach = table->tableInterface()->cellAt(1, 0);
  EXPECT_EQ(table->indexOfChild(beach), 4);
  EXPECT_EQ(beach->text(QAccessible::Name), "Beach");
  EXPECT_TRUE(RowState(beach).checkable && RowState(beach).checked);
  EXPECT_FALSE(RowState(table->tableInterface()->cellAt(1, 1)).checkable) << "the location column";
  Toggle(beach);
  Settle();
  EXPECT_FALSE(window.Library().Folders()[1].IsChecked);
  EXPECT_EQ(folders->headerItem()->text(0).contains("チェック:2"), true);

  // Space ticks the focused row, whichever column is current.
  Focus(folders);
  folders->setCurrentIndex(folders->model()->index(2, 1));
  QTest::keyClick(folders, Qt::Key_Space);
  EXPECT_FALSE(window.Library().Folders()[2].IsChecked);
  QTest::keyClick(folders, Qt::Key_Space);
  EXPECT_TRUE(window.Library().Folders()[2].IsChecked);

  // The shuffle list of the effect tab reaches the options.
  tabs.PageControl1->setCurrentWidget(tabs.TabEffect);
  QListWidget* filters = window.Controls().clbFilter;
  QAccessibleInterface* sepia = QAccessible::queryAccessibleInterface(filters)->child(5);
  ASSERT_NE(sepia, nullptr);
  EXPECT_EQ(sepia->text(QAccessible::Name), filters->item(5)->text());
  Toggle(sepia);
  EXPECT_EQ(filters->item(5)->checkState(), Qt::Unchecked);
  window.close();
}

TEST_F(KeyboardWindow, TheImportDialogFollowsItsChoiceHoweverItIsMade) {
  TfrmMain window(program);
  Open(window);
  TfrmImport* dialog = window.ImportList().Dialog();
  dialog->show();
  ASSERT_TRUE(dialog->rbSlideShow->isChecked());
  ASSERT_FALSE(dialog->edtDir->isEnabled());
  // A screen reader's toggle changes the state without a click.
  QAccessibleInterface* byFolder = QAccessible::queryAccessibleInterface(dialog->rbDir);
  ASSERT_NE(byFolder->actionInterface(), nullptr);
  byFolder->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  Settle();
  EXPECT_TRUE(dialog->rbDir->isChecked());
  EXPECT_TRUE(dialog->edtDir->isEnabled());
  EXPECT_TRUE(dialog->btnDir->isEnabled());
  EXPECT_FALSE(dialog->cbSlideShow->isEnabled());
  // The keyboard: the arrow key within the group.
  dialog->rbDir->setFocus();
  QTest::keyClick(dialog->rbDir, Qt::Key_Up);
  EXPECT_TRUE(dialog->rbSlideShow->isChecked());
  EXPECT_TRUE(dialog->cbSlideShow->isEnabled());
  EXPECT_FALSE(dialog->btnDir->isEnabled());
  dialog->reject();
  window.close();
}

// Every control the focus can reach has a name, and not the value it shows.
TEST_F(KeyboardWindow, EveryReachableControlHasANameOfItsOwn) {
  TfrmMain window(program);
  Open(window);
  const DetailTabs& tabs = window.Tabs();
  QStringList problems;
  QStringList names;
  for (int tab = 0; tab < tabs.PageControl1->count(); ++tab) {
    if (!tabs.PageControl1->isTabVisible(tab)) continue;
    tabs.PageControl1->setCurrentIndex(tab);
    Settle();
    for (QWidget* w : ReachableControls(&window, false)) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
      // The value a control shows (lists and buttons show none of their own).
      QString value;
      if (auto* combo = qobject_cast<QComboBox*>(w)) value = combo->currentText();
      if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) value = spin->text();
      if (auto* edit = qobject_cast<QLineEdit*>(w)) value = edit->text();
      if (auto* bar = qobject_cast<QTabBar*>(w)) value = bar->tabText(bar->currentIndex());
      const QString who = w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
      if (name.isEmpty())
        problems << who + " has no name";
      else if (!value.isEmpty() && name == value.trimmed())
        problems << who + " is named after its value \"" + value + "\"";
      else if (name == QStringLiteral("基本オプション") || name == QStringLiteral("詳細オプション"))
        problems << who + " is named after its group";
      names << who + " = " + name;
    }
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
  EXPECT_TRUE(names.contains("QSpinBox udInterval = 表示間隔")) << names.join("\n").toStdString();
  EXPECT_TRUE(names.contains("QComboBox cbFilter = 画像フィルタ"));
  EXPECT_TRUE(names.contains("QTreeWidget lvDirList = フォルダリスト"));
  EXPECT_TRUE(names.contains("QSpinBox udLimitNum = 1フォルダの表示枚数"));
  EXPECT_TRUE(names.contains("QComboBox cbIncFrame = 白フチ"));
  window.close();
}

TEST_F(KeyboardWindow, TheFileDialogShowsEachCaptionOnce) {
  TfrmMain window(program);
  Open(window);
  window.Tabs().PageControl1->setCurrentWidget(window.Tabs().TabDir);
  QStringList captions;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
      for (int i = 0; i < types->count(); ++i) captions << types->itemText(i);
    dialog->reject();
  });
  poll.start();
  window.Tabs().DirButtons.Add->click();
  poll.stop();
  EXPECT_EQ(captions, (QStringList{"すべての画像ファイル(*.jpg;*.jpeg;*.jpe;*.bmp;*.gif;*.png)",
                                   "JPEG(*.jpg;*.jpeg;*.jpe)", "ビットマップ(*.bmp)", "GIF(*.gif)", "PNG(*.png)",
                                   "その他の画像ファイル(*.heic;*.heif;*.hif;*.avif;*.webp;*.tif;*.tiff;*.jxl)",
                                   "HEIF(*.heic;*.heif;*.hif)", "AVIF(*.avif)", "WebP(*.webp)", "TIFF(*.tif;*.tiff)",
                                   "JPEG XL(*.jxl)"}));
  window.close();
}

}  // namespace
