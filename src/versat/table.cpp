/*
 * Holds the grid's cells as one Row per table row, each with a vector that grows only as far as
 * the last cell set, so Cell reads anything past it as a shared empty string. SetRowCount resizes
 * rows_, while SetColCount only trims the cell vectors, and every setter keeps the fixed counts
 * below the row and column counts. FromRows builds a loaded table through SetColCount so the same
 * rules hold from the start.
 */
#include "versat/table.h"

#include <algorithm>

#include "versat/cell_line_break.h"

namespace versat {

namespace {
// The string Cell returns for every cell without storage; it lives for the whole program, so
// returned references stay valid.
const std::string kEmpty;
}

// row_count_ is declared before rows_, so it already holds 100 when rows_ is built.
Table::Table() : rows_(static_cast<std::size_t>(row_count_)) {}

Table Table::FromRows(std::vector<std::vector<std::string>> rows, int col_count,
                      const std::vector<std::uint16_t>& cell_counts) {
  Table t;
  t.fixed_rows_ = 0;
  t.fixed_cols_ = 0;
  t.rows_.clear();
  // At least one row even for an empty file, matching SetRowCount's minimum.
  t.rows_.resize(std::max<std::size_t>(rows.size(), 1));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    t.rows_[r].cells = std::move(rows[r]);
    if (r < cell_counts.size()) t.rows_[r].cell_count = cell_counts[r];
  }
  t.row_count_ = static_cast<int>(t.rows_.size());
  t.col_count_ = 100;
  // Trims rows longer than col_count and raises a count below 1 to 1.
  t.SetColCount(col_count);
  return t;
}

void Table::SetRowCount(int count) {
  count = std::max(count, 1);
  row_count_ = count;
  // Growing appends empty rows; shrinking drops rows with their cells and cell counts.
  rows_.resize(static_cast<std::size_t>(count));
  if (fixed_rows_ >= count) fixed_rows_ = count - 1;
}

void Table::SetColCount(int count) {
  count = std::max(count, 1);
  col_count_ = count;
  // Rows are only shortened, never lengthened; cells missing from a shorter row read as empty.
  for (Row& row : rows_)
    if (row.cells.size() > static_cast<std::size_t>(count))
      row.cells.resize(static_cast<std::size_t>(count));
  if (fixed_cols_ >= count) fixed_cols_ = count - 1;
}

void Table::SetFixedRows(int count) {
  // row_count_ is at least 1, so the bounds are valid; e.g. with 100 rows, 150 gives 99 and -3
  // gives 0.
  fixed_rows_ = std::clamp(count, 0, row_count_ - 1);
}
void Table::SetFixedCols(int count) {
  fixed_cols_ = std::clamp(count, 0, col_count_ - 1);
}

const std::string& Table::Cell(int col, int row) const {
  if (row < 0 || row >= row_count_ || col < 0) return kEmpty;
  const auto& cells = rows_[static_cast<std::size_t>(row)].cells;
  // Past a row's stored cells the shared empty string comes back.
  if (static_cast<std::size_t>(col) >= cells.size()) return kEmpty;
  return cells[static_cast<std::size_t>(col)];
}

void Table::SetCell(int col, int row, std::string text) {
  if (row < 0 || row >= row_count_ || col < 0 || col >= col_count_) return;
  auto& cells = rows_[static_cast<std::size_t>(row)].cells;
  if (static_cast<std::size_t>(col) >= cells.size()) {
    // Clearing a cell that has no storage stores nothing, so empty writes never grow a row.
    if (text.empty()) return;
    cells.resize(static_cast<std::size_t>(col) + 1);
  }
  cells[static_cast<std::size_t>(col)] = std::move(text);
}

std::uint16_t Table::RowCellCount(int row) const {
  if (row < 0 || row >= row_count_) return 0;
  return rows_[static_cast<std::size_t>(row)].cell_count;
}

void Table::SetRowCellCount(int row, std::uint16_t count) {
  if (row < 0 || row >= row_count_) return;
  rows_[static_cast<std::size_t>(row)].cell_count = count;
}

std::vector<std::uint16_t> Table::RowCellCounts() const {
  std::vector<std::uint16_t> counts;
  counts.reserve(rows_.size());
  for (const Row& row : rows_) counts.push_back(row.cell_count);
  return counts;
}

void Table::ClearRowCellCounts() {
  for (Row& row : rows_) row.cell_count = 0;
}

bool Table::MoveRow(int from, int to) {
  if (from < 0 || from >= row_count_ || to < 0 || to >= row_count_) return false;
  auto first = rows_.begin();
  // Example with rows A B C D: from 1 to 3 gives A C D B; from 3 to 1 gives A D B C.
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else if (from > to)
    std::rotate(first + to, first + from, first + from + 1);
  return true;
}

void Table::AddFixedLine() {
  // Adds a fixed row only when one editable row remains afterwards.
  if (row_count_ > fixed_rows_ + 1) ++fixed_rows_;
}

void Table::RemoveFixedLine() {
  if (fixed_rows_ > 0) --fixed_rows_;
}

void Table::AddFixedColumn() {
  if (col_count_ > fixed_cols_ + 1) ++fixed_cols_;
}

void Table::RemoveFixedColumn() {
  if (fixed_cols_ > 0) --fixed_cols_;
}

void Table::AppendLineBreak(int col, int row) {
  // Goes through SetCell, so a cell outside the table is left as it is.
  SetCell(col, row, Cell(col, row) + CellLineBreak);
}

std::vector<std::size_t> Table::ColumnTextWidths() const {
  // SetColCount trims and SetCell checks the range, so no row holds more than col_count_ cells and
  // widths[c] stays in bounds; columns with no stored text stay 0.
  std::vector<std::size_t> widths(static_cast<std::size_t>(col_count_), 0);
  for (const Row& row : rows_)
    for (std::size_t c = 0; c < row.cells.size(); ++c)
      widths[c] = std::max(widths[c], row.cells[c].size());
  return widths;
}

}  // namespace versat
