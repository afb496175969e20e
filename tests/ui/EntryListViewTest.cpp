// The rows of the folder and BGM lists as the list views draw them.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "ui/EntryListView.h"

// A row whose place was not found reads （見つかりません） in grey, with
// its place in the tooltip; the other rows are drawn as they are.
TEST(EntryListView, AMissingRowIsMarkedAndGrey) {
  QTreeWidget* view = MakeEntryListView("lvDirList", "フォルダ名", nullptr);
  FillEntryListView(view, {{true, "Trip", "/media/photos", true}, {false, "Home", "/home/user/Photos"}}, 0);
  ASSERT_EQ(view->topLevelItemCount(), 2);
  const QTreeWidgetItem* missing = view->topLevelItem(0);
  EXPECT_EQ(missing->text(0), "Trip");
  EXPECT_EQ(missing->text(1), "（見つかりません）");
  EXPECT_EQ(missing->toolTip(1), "/media/photos");
  EXPECT_EQ(missing->foreground(0).color(), QColor(Qt::gray));
  EXPECT_EQ(missing->checkState(0), Qt::Checked);
  const QTreeWidgetItem* present = view->topLevelItem(1);
  EXPECT_EQ(present->text(1), "/home/user/Photos");
  EXPECT_EQ(present->foreground(0).style(), Qt::NoBrush);
  delete view;
}
