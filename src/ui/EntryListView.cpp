/*
 * Builds, fills and reads the two-column entry lists: a flat QTreeWidget with checkable,
 * row-selected items, the name and its check mark in the first column and the location in the
 * second. MakeEntryListView sets up the view before any rows exist. FillEntryListView replaces all
 * rows in one step, with signals blocked and updates held back. ReadEntryListSelection and
 * ShowEntryListSelection carry a selection as sorted row numbers plus a focused row, so a caller
 * can keep the selection across a refill.
 */
#include "ui/EntryListView.h"

#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/FileNameBytes.h"
#include "ui/CheckListAccessible.h"

QTreeWidget* MakeEntryListView(const QString& objectName, const QString& firstColumn,
                               QWidget* parent) {
  auto* view = new QTreeWidget(parent);
  MakeCheckList(view);
  view->setObjectName(objectName);
  view->setColumnCount(2);
  view->setHeaderLabels({firstColumn, QStringLiteral("場所")});
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAllColumnsShowFocus(true);
  view->header()->setStretchLastSection(false);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StripeOddRows(view);
  return view;
}

void FillEntryListView(QTreeWidget* view, const QList<ListEntry>& rows, int current) {
  // Blocking keeps clear() and the new items from emitting signals to listeners, and painting
  // waits until the list is complete.
  const QSignalBlocker blocker(view);
  view->setUpdatesEnabled(false);
  view->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const ListEntry& row : rows) {
    // A missing entry shows a fixed text instead of its location; the real location goes to the
    // tooltip.
    auto* item = new QTreeWidgetItem({DisplayFileName(row.Name), row.Missing ? kMissingLocationText : DisplayFileName(row.Location)});
    if (row.Missing) {
      // Not found when read: kept, drawn grey, its place in the tooltip.
      item->setForeground(0, QBrush(Qt::gray));
      item->setForeground(1, QBrush(Qt::gray));
      item->setToolTip(1, DisplayFileName(row.Location));
    }
    // Every row gets the same flags: it can be checked and selected but not edited, and it never
    // shows an expand arrow.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                   Qt::ItemNeverHasChildren);
    item->setCheckState(0, row.IsChecked ? Qt::Checked : Qt::Unchecked);
    items.append(item);
  }
  view->addTopLevelItems(items);
  // A negative or out-of-range current leaves no current item set.
  if (current >= 0 && current < items.size()) {
    view->setCurrentItem(items[current]);
    view->scrollToItem(items[current]);
  }
  view->setUpdatesEnabled(true);
}

void SizeEntryListColumns(QTreeWidget* view) {
  // At a view width of 800 the first column gets 520 and the second 780; together they are wider
  // than the view, so the horizontal scroll bar appears.
  const int first = static_cast<int>(view->width() * 0.65);
  view->setColumnWidth(0, first);
  view->setColumnWidth(1, static_cast<int>(first * 1.5));
}

void StripeOddRows(QWidget* view) {
  if (auto* itemView = qobject_cast<QAbstractItemView*>(view)) itemView->setAlternatingRowColors(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::AlternateBase, QColor(0xEF, 0xEF, 0xFF));
  view->setPalette(palette);
}

ListSelection ReadEntryListSelection(const QTreeWidget* view) {
  ListSelection selection;
  // The rows are sorted so that ShowEntryListSelection can merge neighbouring rows.
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) selection.Rows.append(index.row());
  std::sort(selection.Rows.begin(), selection.Rows.end());
  const QModelIndex current = view->selectionModel()->currentIndex();
  selection.Focused = current.isValid() ? current.row() : -1;
  return selection;
}

void ShowEntryListSelection(QTreeWidget* view, const ListSelection& selection) {
  QAbstractItemModel* model = view->model();
  QItemSelection rows;
  // Runs of neighbouring rows become one range, so selecting thousands of
  // rows stays quick.
  for (qsizetype i = 0; i < selection.Rows.size();) {
    // Rows 3, 4, 5, 9 give the ranges 3..5 and 9..9, each spanning every column; runs merge only
    // when the rows come sorted.
    qsizetype j = i;
    while (j + 1 < selection.Rows.size() && selection.Rows[j + 1] == selection.Rows[j] + 1) ++j;
    rows.select(model->index(selection.Rows[i], 0), model->index(selection.Rows[j], model->columnCount() - 1));
    i = j + 1;
  }
  QItemSelectionModel* selectionModel = view->selectionModel();
  selectionModel->select(rows, QItemSelectionModel::ClearAndSelect);
  if (selection.Focused >= 0 && selection.Focused < model->rowCount()) {
    const QModelIndex focused = model->index(selection.Focused, 0);
    // NoUpdate moves the current row without disturbing the selection just set.
    selectionModel->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    view->scrollTo(focused);
  }
}
