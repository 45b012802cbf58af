/*
 * Shows a Table held by reference as Qt's flat table model, converting cells with CellToDisplay
 * for reading and DisplayToCell for writing. Rows below FixedRows and columns below FixedCols get
 * a yellow background and can be neither selected nor edited. An edit that the text conversion or
 * RefusedCellBytes turns down emits EditRefused and leaves the cell as it was. Each structural
 * command wraps the Table's own call between Qt's begin/end notifications, so the views keep the
 * sizes of the rows and columns they already have. Every change to cells, rows or columns emits
 * Edited.
 */
#include "versat/table_model.h"

#include <QBrush>
#include <QColor>

#include "versat/cell_bytes_rule.h"
#include "versat/cell_text.h"

namespace versat {

TableModel::TableModel(Table& table, std::function<bool()> cell_may_hold_tab, QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      cell_may_hold_tab_(std::move(cell_may_hold_tab)) {}

int TableModel::rowCount(const QModelIndex& parent) const {
  // Flat model: only the invisible root has rows, so no cell ever has children.
  return parent.isValid() ? 0 : table_.RowCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.ColCount();
}

bool TableModel::IsFixed(int row, int col) const {
  return row < table_.FixedRows() || col < table_.FixedCols();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Table::Cell takes the column first and then the row, the reverse of QModelIndex; SetCell
      // follows the same order.
      return QString::fromStdString(CellToDisplay(table_.Cell(index.column(), index.row())));
    case Qt::BackgroundRole:
      if (IsFixed(index.row(), index.column())) return QBrush(QColor(Qt::yellow));
      return {};
    default:
      return {};
  }
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // DisplayToCell gives nothing when the text holds a character the code page cannot store.
  auto bytes = DisplayToCell(value.toString().toStdString());
  if (!bytes) {
    emit EditRefused(index.column(), index.row(), kUnstorableTextMessage);
    return false;
  }
  // The callback is asked on each edit, so a change of save format or loaded mode counts from the
  // next edit without rebuilding the model. A non-null result is the message saying why the bytes
  // were refused.
  if (const char* refused = RefusedCellBytes(*bytes, cell_may_hold_tab_())) {
    emit EditRefused(index.column(), index.row(), refused);
    return false;
  }
  table_.SetCell(index.column(), index.row(), std::move(*bytes));
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  emit Edited();
  return true;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (IsFixed(index.row(), index.column())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The header number is the section itself, so the first row and the first column read 0.
  if (role == Qt::DisplayRole) return section;
  return QAbstractTableModel::headerData(section, orientation, role);
}

void TableModel::Reload() {
  beginResetModel();
  endResetModel();
}

void TableModel::MoveRow(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= table_.RowCount() || to >= table_.RowCount())
    return;
  // Qt wants the row before which the moved row lands, counted before the move. Moving down needs
  // one more: from 2 to 5 gives 6, while from 5 to 2 gives 2.
  beginMoveRows({}, from, from, {}, from < to ? to + 1 : to);
  table_.MoveRow(from, to);
  endMoveRows();
  emit Edited();
}

void TableModel::AddNewLine() {
  const int row = table_.RowCount();
  beginInsertRows({}, row, row);
  table_.AddNewLine();
  endInsertRows();
  emit Edited();
}

void TableModel::RemoveLine() {
  const int row = table_.RowCount() - 1;
  // With a single row, row is 0 and nothing is removed.
  if (row < 1) return;  // the grid keeps one row
  beginRemoveRows({}, row, row);
  table_.RemoveLine();
  endRemoveRows();
  // Repaints the background of every remaining cell, so the colours follow whatever FixedRows now
  // reports.
  FixedChanged();
  emit Edited();
}

void TableModel::AddNewColumn() {
  const int col = table_.ColCount();
  beginInsertColumns({}, col, col);
  table_.AddNewColumn();
  endInsertColumns();
  emit Edited();
}

void TableModel::RemoveColumn() {
  const int col = table_.ColCount() - 1;
  if (col < 1) return;  // the grid keeps one column
  beginRemoveColumns({}, col, col);
  table_.RemoveColumn();
  endRemoveColumns();
  FixedChanged();
  emit Edited();
}

void TableModel::FixedChanged() {
  // Covers the whole grid, but only the background role, so the cell texts are not read again.
  emit dataChanged(index(0, 0), index(table_.RowCount() - 1, table_.ColCount() - 1),
                   {Qt::BackgroundRole});
}

void TableModel::CellChanged(int col, int row) {
  // index takes the row first, the reverse of this method's parameters.
  const QModelIndex i = index(row, col);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
  emit Edited();
}

}  // namespace versat
