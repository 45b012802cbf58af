#include "versat/grid_view.h"

#include <QScrollBar>
#include <algorithm>

#include "versat/table_model.h"

namespace versat {

GridView::GridView(QWidget* parent) : QTableView(parent) {
  // The fixed lines cover whole pixels of the grid, so it scrolls by pixels too.
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
}

int GridView::FixedHeight() const {
  const auto* table = qobject_cast<const TableModel*>(model());
  int height = 0;
  for (int r = 0; table && r < table->table().FixedRows(); ++r) height += rowHeight(r);
  return height;
}

int GridView::FixedWidth() const {
  const auto* table = qobject_cast<const TableModel*>(model());
  int width = 0;
  for (int c = 0; table && c < table->table().FixedCols(); ++c) width += columnWidth(c);
  return width;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid() && isVisible()) scrollTo(current);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  const auto* table = qobject_cast<const TableModel*>(model());
  if (!index.isValid() || !table) return;
  // The view brought the cell into its viewport; a cell that now lies (partly) under the
  // fixed lines scrolls on until its top or left edge meets them. A fixed cell itself shows in
  // the views above and needs no scrolling in that direction.
  if (index.row() >= table->table().FixedRows()) {
    const int top = rowViewportPosition(index.row());
    const int fixed = FixedHeight();
    if (top < fixed) verticalScrollBar()->setValue(verticalScrollBar()->value() - (fixed - top));
  }
  if (index.column() >= table->table().FixedCols()) {
    const int left = columnViewportPosition(index.column());
    const int fixed = FixedWidth();
    if (left < fixed)
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixed - left));
  }
}

void GridView::KeepCurrentCellClear() {
  const auto* table = qobject_cast<const TableModel*>(model());
  const QModelIndex current = currentIndex();
  if (!table || !current.isValid()) return;
  // The fixed counts always leave a free row and column, so the cell lies inside the table.
  const int row = std::max(current.row(), table->table().FixedRows());
  const int col = std::max(current.column(), table->table().FixedCols());
  if (row != current.row() || col != current.column())
    setCurrentIndex(model()->index(row, col));  // which scrolls to it
  else if (isVisible())
    scrollTo(current);
}

QWidget* GridView::OpenEditor() const {
  return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool GridView::CommitEditor() {
  QWidget* editor = OpenEditor();
  if (!editor) return true;
  bool refused = false;
  QMetaObject::Connection watch;
  if (const auto* table = qobject_cast<const TableModel*>(model()))
    watch = connect(table, &TableModel::EditRefused, this, [&refused] { refused = true; });
  QTableView::commitData(editor);
  disconnect(watch);
  if (refused) return false;
  QTableView::closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  return true;
}

void GridView::HoldEditor(bool hold) {
  held_editor_ = hold ? OpenEditor() : nullptr;
}

void GridView::commitData(QWidget* editor) {
  if (!held_editor_ || editor != held_editor_) QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (!held_editor_ || editor != held_editor_) QTableView::closeEditor(editor, hint);
}

}  // namespace versat
