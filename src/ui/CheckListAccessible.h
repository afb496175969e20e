#pragma once
// Lists whose rows carry check marks, as a screen reader sees them: every
// row reports itself checkable and checked or not, and the row's action
// ticks it instead of selecting it. Space ticks the focused row from the
// keyboard.
class QAbstractItemView;

// Makes view such a list. Call right after making the view: with a screen
// reader running, Qt describes a view to it as soon as rows are added.
void MakeCheckList(QAbstractItemView* view);
