/*
 * Gives item views marked by MakeCheckList an accessibility interface of their own, and makes a
 * plain Space press toggle the check mark of the current row. MakeCheckList installs a factory
 * once per process and tags the view with a dynamic property. The factory builds a CheckListTable
 * only for tagged views. The table numbers its children row by row, with a header row first when a
 * tree shows its header. It creates HeaderCell and RowCell leaves lazily and keeps their
 * registered ids in a hash, which is cleared when rows are inserted, removed or reset. SpaceTicks
 * filters key presses on the view itself.
 */
#include "ui/CheckListAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>
#include <algorithm>

#include "ui/AccessibleLeaf.h"

namespace {

// Dynamic property that MakeCheckList sets on a view; CheckListFactory builds its table only for
// views where this property reads true.
const char* const kCheckListProperty = "brinmoraCheckList";

// Returns null when the view is null, so callers can test for a view and a model in one step.
QAbstractItemModel* ModelOf(const QAbstractItemView* view) { return view ? view->model() : nullptr; }

// An index counts as checkable only if its flags let the user check it and the model also returns
// check-state data; an item flagged checkable but without that data is treated as plain.
bool IsCheckable(const QModelIndex& index) {
  return index.isValid() && (index.flags() & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
}

// Changes the mark through the model, so views and model signals see an ordinary edit. Disabled
// items and disabled views are left unchanged.
void ToggleCheck(QAbstractItemView* view, const QModelIndex& index) {
  if (!IsCheckable(index) || !(index.flags() & Qt::ItemIsEnabled) || !view->isEnabled()) return;
  // A partial check compares unequal to Qt::Checked, so a partially checked item becomes Checked.
  const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  view->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// The place of a view on the screen, for the rectangles of its rows.
QRect GlobalRect(const QWidget* widget, QRect local) {
  // Shifts a widget-local rectangle by the widget's global top-left: local (10, 20, 100, 16) in a
  // widget at global (300, 400) gives (310, 420, 100, 16).
  return local.translated(widget->mapToGlobal(QPoint(0, 0)));
}

// Geometry of the list's children: trees (several columns) show a header row
// first, as the view counts them in its own focus and selection events.
struct Layout {
  // 1 when a tree shows its header, which adds one leading row of header cells to the child
  // numbering; always 0 for list views.
  int HeaderRows = 0;
  // Children per row: the tree's column count at its root index, or 1 for anything else. It is 0
  // for a tree without a model, which Matches guards against.
  int Columns = 1;
  // Ignored for trees, where a child's column is the model column itself.
  int ModelColumn = 0;  // a list view shows one column of the model
  bool Tree = false;
};

// Computed afresh on every call instead of cached, so it follows header visibility, model changes
// and column counts without any notification. Views that are neither trees nor list views keep the
// defaults: one column, no header row, model column 0.
Layout LayoutOf(const QAbstractItemView* view) {
  Layout layout;
  const QAbstractItemModel* model = ModelOf(view);
  if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
    layout.Tree = true;
    layout.Columns = model ? model->columnCount(view->rootIndex()) : 0;
    layout.HeaderRows = tree->header() && !tree->header()->isHidden() ? 1 : 0;
  } else if (const auto* list = qobject_cast<const QListView*>(view)) {
    layout.ModelColumn = list->modelColumn();
  }
  return layout;
}

class CheckListTable;

// The column header of a tree, above its rows.
class HeaderCell final : public AccessibleLeaf {
 public:
  // Keeps only the column number; text and geometry are read from the view on each call, so the
  // cell follows renamed or resized sections.
  HeaderCell(QTreeView* view, int column) : AccessibleLeaf(view), view_(view), column_(column) {}
  int Column() const { return column_; }

  // Becomes invalid once the view is destroyed, because the QPointer then reads null, or once the
  // view has no model.
  bool isValid() const override { return view_ && view_->model(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return view_->model()->headerData(column_, Qt::Horizontal).toString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QHeaderView* header = view_->header();
    // The section position is relative to the header's viewport, so it goes negative when the tree
    // is scrolled sideways; the height spans the whole header.
    return GlobalRect(header, QRect(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                                    header->height()));
  }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (view_) s.invisible = view_->header()->isHidden();
    return s;
  }

 private:
  QPointer<QTreeView> view_;
  int column_;
};

// One cell of a row; the first cell of a row carries its check mark.
class RowCell final : public AccessibleLeaf,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
 public:
  // The persistent index follows its item when rows move; tree selects the TreeItem role and real
  // column numbers.
  RowCell(QAbstractItemView* view, const QModelIndex& index, bool tree)
      : AccessibleLeaf(view), view_(view), index_(index), tree_(tree) {}
  QPersistentModelIndex Index() const { return index_; }

  // Invalid once the view, its model or the item is gone; every other method checks this before
  // reading the index.
  bool isValid() const override { return view_ && view_->model() && index_.isValid(); }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      // Prefers the model's accessible text and falls back to the displayed text when that is
      // empty.
      const QString name = index_.data(Qt::AccessibleTextRole).toString();
      return name.isEmpty() ? index_.data(Qt::DisplayRole).toString() : name;
    }
    if (t == QAccessible::Description) return index_.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }

  QRect rect() const override {
    if (!isValid()) return {};
    // visualRect is in viewport coordinates, so it is mapped from the viewport and not from the
    // view, which also contains the header and frame.
    return GlobalRect(view_->viewport(), view_->visualRect(index_));
  }

  // A cell with a check mark is a check box: the Linux accessibility bridge
  // passes the checked state on but not "checkable", so the role says it.
  QAccessible::Role role() const override {
    if (isValid() && IsCheckable(index_)) return QAccessible::CheckBox;
    return tree_ ? QAccessible::TreeItem : QAccessible::ListItem;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    // A cell scrolled wholly out of the viewport is reported invisible; any overlap with the
    // viewport counts as visible.
    const QRect area = GlobalRect(view_->viewport(), view_->viewport()->rect());
    if (!area.intersects(rect())) s.invisible = true;
    const Qt::ItemFlags flags = index_.flags();
    if (!(flags & Qt::ItemIsEnabled) || !view_->isEnabled()) s.disabled = true;
    // Only selectable items are focusable, and the multi and extended flags mirror the view's
    // selection mode.
    if (flags & Qt::ItemIsSelectable) {
      s.selectable = true;
      s.focusable = true;
      s.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
      s.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    QItemSelectionModel* selection = view_->selectionModel();
    if (selection && selection->isSelected(index_)) s.selected = true;
    // Focus follows the selection model's current index, even when the view itself lacks keyboard
    // focus.
    if (selection && selection->currentIndex() == index_) s.focused = true;
    if (IsCheckable(index_)) {
      s.checkable = true;
      s.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return s;
  }

  // Any other interface type returns null without asking the base class.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override {
    return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // List cells report column 0, because a list exposes a single column whatever model column it
  // shows.
  int columnIndex() const override { return tree_ && isValid() ? index_.column() : 0; }
  // -1 marks a cell whose item is gone.
  int rowIndex() const override { return isValid() ? index_.row() : -1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // QAccessibleActionInterface: a checkable cell's toggle ticks it; any
  // other cell's toggle selects or unselects its row, as elsewhere in Qt.
  QStringList actionNames() const override { return {toggleAction()}; }
  // Checkable cells change their mark; other cells select or unselect their row through the table,
  // which applies the view's selection mode.
  void doAction(const QString& name) override {
    if (name != toggleAction() || !isValid()) return;
    if (IsCheckable(index_)) {
      ToggleCheck(view_, index_);
      return;
    }
    // Without a parent that offers a table interface, the action does nothing.
    QAccessibleTableInterface* rows = table() ? table()->tableInterface() : nullptr;
    if (!rows) return;
    if (isSelected())
      rows->unselectRow(index_.row());
    else
      rows->selectRow(index_.row());
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    // Space is offered only for checkable cells, the key SpaceTicks turns into a toggle.
    if (name == toggleAction() && IsCheckable(index_)) return {QStringLiteral("Space")};
    return {};
  }

 private:
  QPointer<QAbstractItemView> view_;
  QPersistentModelIndex index_;
  bool tree_;
};

// The list itself: a table of rows for the screen reader, with the
// children numbered as the view numbers them in its own events.
class CheckListTable final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // Reports itself as a Tree for tree views and as a List for any other view.
  explicit CheckListTable(QAbstractItemView* view)
      : QAccessibleWidget(view, qobject_cast<QTreeView*>(view) ? QAccessible::Tree : QAccessible::List) {}
  // Deletes every cached child interface along with the table.
  ~CheckListTable() override { Forget(); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Row-major numbering: header cells first, then each model row's cells. A tree with 3 columns, a
  // visible header and 10 rows has (1 + 10) * 3 = 33 children.
  int childCount() const override {
    const Layout layout = LayoutOf(View());
    return (layout.HeaderRows + rowCount()) * layout.Columns;
  }

  QAccessibleInterface* child(int index) const override {
    QAbstractItemView* view = View();
    if (!ModelOf(view) || index < 0 || index >= childCount()) return nullptr;
    // A cached child is reused only while Matches confirms that it still stands at this index;
    // otherwise the stale interface is deleted and a new one is built.
    if (const auto known = children_.constFind(index); known != children_.constEnd()) {
      QAccessibleInterface* iface = QAccessible::accessibleInterface(known.value());
      if (iface && Matches(iface, index)) return iface;
      QAccessible::deleteAccessibleInterface(known.value());
      children_.remove(index);
    }
    const Layout layout = LayoutOf(view);
    // With 3 columns and a header row, index 7 gives row 7 / 3 - 1 = 1 and column 7 % 3 = 1;
    // indexes 0 to 2 give row -1, the header cells.
    const int row = index / layout.Columns - layout.HeaderRows;
    const int column = index % layout.Columns;
    QAccessibleInterface* iface = nullptr;
    // A negative row arises only when HeaderRows is 1, which LayoutOf sets only for a QTreeView,
    // so this cast holds.
    if (row < 0)
      iface = new HeaderCell(static_cast<QTreeView*>(view), column);
    else
      iface = new RowCell(view, ModelIndex(row, column), layout.Tree);
    // Qt's registry owns the interface; the table keeps only its id, and deletes the interface
    // through that id when it is replaced or forgotten.
    children_.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    for (auto it = children_.constBegin(); it != children_.constEnd(); ++it) {
      // A cell counts as a child only while its cache entry still matches its slot; otherwise the
      // answer is -1.
      if (QAccessible::accessibleInterface(it.value()) == child && Matches(child, it.key())) return it.key();
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    QAbstractItemView* view = View();
    if (!view) return nullptr;
    // Screen coordinates are mapped into the viewport, where indexAt works; a point over the
    // header or a gap gives no child.
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), ColumnOf(index)) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    QAbstractItemView* view = View();
    if (!view || !view->selectionModel()) return nullptr;
    const QModelIndex current = view->selectionModel()->currentIndex();
    // A list's current index in any model column maps to table column 0 through ColumnOf.
    return current.isValid() ? cellAt(current.row(), ColumnOf(current)) : nullptr;
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const Layout layout = LayoutOf(View());
    // Out-of-range rows or columns return null; header cells are never reachable through table
    // coordinates.
    if (row < 0 || row >= rowCount() || column < 0 || column >= layout.Columns) return nullptr;
    return child((row + layout.HeaderRows) * layout.Columns + column);
  }
  int columnCount() const override { return LayoutOf(View()).Columns; }
  int rowCount() const override {
    QAbstractItemView* view = View();
    // Counts only rows directly under the root index; deeper tree rows are not part of this table.
    return ModelOf(view) ? view->model()->rowCount(view->rootIndex()) : 0;
  }
  QString columnDescription(int column) const override {
    QAbstractItemView* view = View();
    if (!ModelOf(view)) return {};
    return view->model()->headerData(ModelColumn(column), Qt::Horizontal).toString();
  }
  QString rowDescription(int) const override { return {}; }
  // Counts cells, not rows: in a tree with 2 columns, one fully selected row contributes 2.
  int selectedCellCount() const override { return static_cast<int>(SelectedIndexes().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : SelectedIndexes()) {
      if (QAccessibleInterface* cell = cellAt(index.row(), ColumnOf(index))) cells << cell;
    }
    return cells;
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> rows;
    QAbstractItemView* view = View();
    if (!view || !view->selectionModel()) return rows;
    // selectedRows lists only rows whose every column is selected. The result is sorted, so rows
    // come in ascending order whatever order they were selected in.
    for (const QModelIndex& index : view->selectionModel()->selectedRows(ModelColumn(0))) rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override {
    QAbstractItemView* view = View();
    return view && view->selectionModel() && view->selectionModel()->isRowSelected(row, view->rootIndex());
  }
  bool selectRow(int row) override {
    QAbstractItemView* view = View();
    if (!view || !view->selectionModel() || row < 0 || row >= rowCount()) return false;
    // NoSelection refuses the request; SingleSelection clears the old selection first, so at most
    // one row stays selected; other modes add the row.
    switch (view->selectionMode()) {
      case QAbstractItemView::NoSelection:
        return false;
      case QAbstractItemView::SingleSelection:
        view->clearSelection();
        break;
      default:
        break;
    }
    // ModelIndex maps table column 0 to model column 0 in a tree and to the shown model column in
    // a list.
    view->selectionModel()->select(ModelIndex(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override {
    QAbstractItemView* view = View();
    if (!view || !view->selectionModel() || row < 0 || row >= rowCount()) return false;
    // Unselecting works in every selection mode, NoSelection included.
    view->selectionModel()->select(ModelIndex(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
  }
  bool unselectColumn(int) override { return false; }
  // After Forget, child() rebuilds cells lazily on the next request.
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    // Rows coming and going renumber the children; text and check marks do not.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) Forget();
  }

 private:
  // Callers check the result against null before use.
  QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(widget()); }

  // Callers must make sure the view and its model exist.
  QModelIndex ModelIndex(int row, int column) const {
    QAbstractItemView* view = View();
    return view->model()->index(row, ModelColumn(column), view->rootIndex());
  }
  int ModelColumn(int column) const {
    const Layout layout = LayoutOf(View());
    return layout.Tree ? column : layout.ModelColumn;
  }
  int ColumnOf(const QModelIndex& index) const { return LayoutOf(View()).Tree ? index.column() : 0; }

  QModelIndexList SelectedIndexes() const {
    QModelIndexList indexes;
    QAbstractItemView* view = View();
    if (!view || !view->selectionModel()) return indexes;
    const Layout layout = LayoutOf(view);
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
      // A list keeps only selections in its shown model column, so a row selected across several
      // model columns counts once.
      if (layout.Tree || index.column() == layout.ModelColumn) indexes << index;
    }
    return indexes;
  }

  // Whether a remembered child still stands at child index.
  bool Matches(const QAccessibleInterface* iface, int index) const {
    const Layout layout = LayoutOf(View());
    if (layout.Columns <= 0) return false;
    const int row = index / layout.Columns - layout.HeaderRows;
    const int column = index % layout.Columns;
    if (const auto* header = dynamic_cast<const HeaderCell*>(iface)) return row < 0 && header->Column() == column;
    if (const auto* cell = dynamic_cast<const RowCell*>(iface)) {
      const QPersistentModelIndex at = cell->Index();
      return row >= 0 && at.isValid() && at.row() == row && at.column() == ModelColumn(column);
    }
    return false;
  }

  // const, with a mutable cache, so that the const child() can prune and fill the cache.
  void Forget() const {
    for (QAccessible::Id id : std::as_const(children_)) QAccessible::deleteAccessibleInterface(id);
    children_.clear();
  }

  // Child index to registered interface id; an entry is trusted only after Matches confirms it.
  mutable QHash<int, QAccessible::Id> children_;
};

// Returning null for untagged objects leaves them to Qt's other factories and default interfaces.
QAccessibleInterface* CheckListFactory(const QString&, QObject* object) {
  auto* view = qobject_cast<QAbstractItemView*>(object);
  if (!view || !view->property(kCheckListProperty).toBool()) return nullptr;
  return new CheckListTable(view);
}

// Space ticks the focused row, whichever of its cells is current.
class SpaceTicks final : public QObject {
 public:
  // Parented to the view, so the filter is deleted together with the view.
  explicit SpaceTicks(QAbstractItemView* view) : QObject(view), view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != view_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Space pressed with any modifier passes on to the view.
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) return false;
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return false;
    // A list keeps its check mark in its shown model column and other views keep it in column 0,
    // so Space ticks the row whichever of its cells is current.
    const int column = qobject_cast<QListView*>(view_) ? qobject_cast<QListView*>(view_)->modelColumn() : 0;
    ToggleCheck(view_, current.siblingAtColumn(column));
    // Plain Space is consumed even when ToggleCheck changes nothing, so the view's own Space
    // handling never sees it.
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

void MakeCheckList(QAbstractItemView* view) {
  // The lambda runs only on the first call, so the factory is installed once however many views
  // become check lists.
  static const bool installed = [] {
    QAccessible::installFactory(CheckListFactory);
    return true;
  }();
  (void)installed;
  view->setProperty(kCheckListProperty, true);
  view->installEventFilter(new SpaceTicks(view));
}
