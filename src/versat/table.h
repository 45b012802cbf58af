// The table in the grid: a rectangle of byte-string cells with its fixed (header) rows and
// columns and, per row, the cell count a generation IV file gave it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace versat {

class Table {
 public:
  // A fresh grid: 100 rows by 100 columns, one fixed row, no fixed column.
  Table();

  // A table read from a file: one entry of `rows` per row, each holding the row's cells from
  // column 0 (a row may hold fewer cells than `col_count`); `cell_counts` gives the rows'
  // `RowCellCounts` (missing entries are 0). No fixed rows or columns.
  static Table FromRows(std::vector<std::vector<std::string>> rows, int col_count,
                        const std::vector<std::uint16_t>& cell_counts = {});

  int RowCount() const { return row_count_; }
  int ColCount() const { return col_count_; }
  // Counts below 1 become 1; a count that no longer leaves a row (column) beyond the fixed
  // ones lowers the fixed count to the new count minus 1. Cells beyond a lowered count are
  // dropped, so a count raised later shows empty cells, never text of an earlier table.
  void SetRowCount(int count);
  void SetColCount(int count);

  int FixedRows() const { return fixed_rows_; }
  int FixedCols() const { return fixed_cols_; }
  // Clamped to 0 .. count - 1: at least one row and one column always stays editable.
  void SetFixedRows(int count);
  void SetFixedCols(int count);

  // Cells are addressed (column, row) from 0; a cell the table never set reads empty.
  const std::string& Cell(int col, int row) const;
  // Ignored outside the table.
  void SetCell(int col, int row, std::string text);

  // `RowCellCounts`: one entry per row; 0 means no count is known and the row is written with
  // all of its columns.
  std::uint16_t RowCellCount(int row) const;
  void SetRowCellCount(int row, std::uint16_t count);
  void ClearRowCellCounts();
  // `RowCellCounts`: every row's count, index = row.
  std::vector<std::uint16_t> RowCellCounts() const;

  // Moves row `from` to index `to`; the rows between shift by one toward `from`, and each row
  // keeps its cells and its cell count. False when an index lies outside the table.
  bool MoveRow(int from, int to);

  // The grid commands that change the shape of the table.
  void AddFixedLine();
  void RemoveFixedLine();
  void AddFixedColumn();
  void RemoveFixedColumn();
  void AddNewColumn() { SetColCount(col_count_ + 1); }
  void RemoveColumn() { SetColCount(col_count_ - 1); }
  void AddNewLine() { SetRowCount(row_count_ + 1); }
  void RemoveLine() { SetRowCount(row_count_ - 1); }
  // "System Symbol": appends `CellLineBreak` to the end of a cell's text.
  void AppendLineBreak(int col, int row);

  // Longest cell text in bytes of each column, over all rows.
  std::vector<std::size_t> ColumnTextWidths() const;

 private:
  struct Row {
    std::vector<std::string> cells;  // only up to the last cell that was set
    std::uint16_t cell_count = 0;
  };

  int row_count_ = 100;
  int col_count_ = 100;
  int fixed_rows_ = 1;
  int fixed_cols_ = 0;
  std::vector<Row> rows_;
};

}  // namespace versat
