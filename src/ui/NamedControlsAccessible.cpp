/*
 * Gives screen readers a name and value for drop-downs and tab rows through an accessibility
 * factory that Qt consults when it needs an interface for a widget. LabelledCombo reports the
 * caption as the name and the current text as the value, and exposes the popup list as its single
 * child. NamedTabRow replaces Qt's tab list only for tab bars given an accessible name, creating
 * one TabOfRow per tab on demand and registering it with QAccessible until the row is destroyed.
 * InstallNamedControlsAccessible registers the factory once per process.
 */
#include "ui/NamedControlsAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

#include "ui/AccessibleLeaf.h"

namespace {

// Keeps Qt's ComboBox role but answers name, value, state and actions itself.
class LabelledCombo final : public QAccessibleWidget {
 public:
  explicit LabelledCombo(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  // Falls back to the current item only when no caption is set, so an unnamed drop-down still
  // reads something.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString caption = QAccessibleWidget::text(QAccessible::Name);
      return caption.isEmpty() ? Current() : caption;
    }
    if (t == QAccessible::Value) return Current();
    return QAccessibleWidget::text(t);
  }

  // The list of items, as Qt's own drop-down offers it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    // Asks Qt for the popup view's own interface instead of building one, so the list items keep
    // Qt's handling.
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Combo()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    // Expanded follows whether the popup view is on screen at the moment of the query.
    s.expanded = Combo()->view()->isVisible();
    s.hasPopup = true;
    s.editable = Combo()->isEditable();
    return s;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  // Show-menu and press both toggle the popup: open closes it, closed opens it; any other action
  // goes to the base widget.
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    if (Combo()->view()->isVisible())
      Combo()->hidePopup();
    else
      Combo()->showPopup();
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(object()); }
  QString Current() const {
    // For an editable drop-down the text typed in its line edit is the value; otherwise the
    // selected item's text.
    return Combo()->isEditable() && Combo()->lineEdit() ? Combo()->lineEdit()->text() : Combo()->currentText();
  }
};

// One tab of a tab row.
class TabOfRow final : public AccessibleLeaf, public QAccessibleActionInterface {
 public:
  TabOfRow(QTabBar* bar, int index) : AccessibleLeaf(bar), bar_(bar), index_(index) {}

  // The QPointer turns null when the bar is destroyed, and a removed tab makes the index too
  // large; either way every getter below returns empty results.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    const QString name = bar_->accessibleTabName(index_);
    // Without a tab name of its own, the tab text is read with its & mnemonic markers removed, so
    // "&Colors" is read as "Colors".
    return name.isEmpty() ? QString(bar_->tabText(index_)).remove(QLatin1Char('&')) : name;
  }
  QRect rect() const override {
    if (!isValid()) return {};
    // tabRect is in bar coordinates; adding the bar's screen origin gives the global rectangle
    // assistive tools expect.
    return bar_->tabRect(index_).translated(bar_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.selected = bar_->currentIndex() == index_;
    s.focusable = true;
    // Focused only for the selected tab and only while the bar itself holds keyboard focus.
    s.focused = s.selected && bar_->hasFocus();
    s.disabled = !bar_->isTabEnabled(index_);
    s.invisible = !bar_->isTabVisible(index_) || !bar_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

// A row of tabs named after what it switches (Qt names it after the tab
// shown), with one child per tab.
class NamedTabRow final : public QAccessibleWidget {
 public:
  explicit NamedTabRow(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~NamedTabRow() override {
    // Each cached tab was registered with QAccessible by its id, so each is released here with the
    // row.
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString caption = QAccessibleWidget::text(QAccessible::Name);
      return caption.isEmpty() ? Bar()->tabText(Bar()->currentIndex()).remove(QLatin1Char('&')) : caption;
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    // Tabs are made lazily and cached by index in the mutable tabs_, so repeated queries return
    // the same registered interface.
    if (index < 0 || index >= Bar()->count()) return nullptr;
    if (const auto known = tabs_.constFind(index); known != tabs_.constEnd())
      return QAccessible::accessibleInterface(known.value());
    auto* tab = new TabOfRow(Bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.constBegin(); it != tabs_.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // x and y arrive in screen coordinates and are mapped into the bar before tabAt; a point
    // outside every tab gives -1 and no child.
    const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
  }

 private:
  QTabBar* Bar() const { return static_cast<QTabBar*>(object()); }
  // Index of a tab to the id of its registered interface.
  mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* NamedControlsFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox")) {
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo ? new LabelledCombo(combo) : nullptr;
  }
  // Only tab rows given a name of their own; the others keep Qt's.
  if (className == QLatin1String("QTabBar")) {
    auto* bar = qobject_cast<QTabBar*>(object);
    // Returning null lets Qt build its default interface for the control.
    return bar && !bar->accessibleName().isEmpty() ? new NamedTabRow(bar) : nullptr;
  }
  return nullptr;
}

}  // namespace

void InstallNamedControlsAccessible() {
  // The static initialiser runs the lambda once, so repeated calls never install the factory
  // twice.
  static const bool installed = [] {
    QAccessible::installFactory(NamedControlsFactory);
    return true;
  }();
  (void)installed;
}
