/*
 * Tests the Table grid: its starting size, how row and column counts and fixed lines limit each
 * other, that added columns and lines come up empty, moving a row, appending the line-break
 * symbol, and per-column text widths. Cells are addressed as (column, row), as the width and
 * out-of-range cases show.
 */
#include "versat/table.h"

#include <gtest/gtest.h>

#include "versat/cell_line_break.h"

using versat::Table;

namespace {

TEST(TableTest, StartsAsAnEmptyHundredByHundredGridWithOneFixedRow) {
  const Table t;
  EXPECT_EQ(t.RowCount(), 100);
  EXPECT_EQ(t.ColCount(), 100);
  EXPECT_EQ(t.FixedRows(), 1);
  EXPECT_EQ(t.FixedCols(), 0);
  EXPECT_EQ(t.Cell(99, 99), "");
}

TEST(TableTest, CountsStayAboveTheFixedLines) {
  Table t;
  // A count of 0 is raised to 1. A table of one row cannot keep a fixed row, so fixed rows drop
  // from 1 to 0.
  t.SetRowCount(0);
  EXPECT_EQ(t.RowCount(), 1);
  EXPECT_EQ(t.FixedRows(), 0);

  t.SetRowCount(5);
  t.SetColCount(5);
  t.SetFixedRows(3);
  t.SetFixedCols(3);
  // Shrinking cuts the fixed lines to one less than each count: 3 rows leave 2 fixed rows, and 2
  // columns leave 1 fixed column.
  t.SetRowCount(3);
  t.SetColCount(2);
  EXPECT_EQ(t.FixedRows(), 2);
  EXPECT_EQ(t.FixedCols(), 1);

  // 3 rows with 2 fixed: no more fixed rows; likewise for columns.
  t.SetColCount(3);
  t.SetFixedCols(2);
  t.AddFixedLine();
  t.AddFixedColumn();
  EXPECT_EQ(t.FixedRows(), 2);
  EXPECT_EQ(t.FixedCols(), 2);
  // Three removals from 2 fixed rows stop at 0 instead of going negative.
  t.RemoveFixedLine();
  t.RemoveFixedLine();
  t.RemoveFixedLine();
  EXPECT_EQ(t.FixedRows(), 0);
  t.AddFixedLine();
  EXPECT_EQ(t.FixedRows(), 1);
}

TEST(TableTest, NewColumnsAndLinesAreAlwaysEmpty) {
  Table t;
  t.SetRowCount(2);
  t.SetColCount(2);
  t.SetCell(1, 0, "right");
  t.SetCell(0, 1, "below");
  t.RemoveColumn();
  t.RemoveLine();
  t.AddNewColumn();
  t.AddNewLine();
  EXPECT_EQ(t.Cell(1, 0), "");
  EXPECT_EQ(t.Cell(0, 1), "");
  // Column 5 lies outside the two columns, so the write is ignored and reading it gives the empty
  // string.
  t.SetCell(5, 0, "outside");
  EXPECT_EQ(t.Cell(5, 0), "");
}

TEST(TableTest, MoveRowKeepsCellsAndCountsWithTheirRows) {
  Table t;
  t.SetRowCount(7);
  for (int r = 0; r < 7; ++r) {
    t.SetCell(0, r, std::to_string(r));
    // Each row also carries its own cell count, which must move along with the row's cells.
    t.SetRowCellCount(r, static_cast<std::uint16_t>(10 + r));
  }
  // Moving row 2 to place 5 shifts rows 3 to 5 up by one, giving the order 0 1 3 4 5 2 6. Moving
  // it back restores rows 0 to 6.
  ASSERT_TRUE(t.MoveRow(2, 5));
  const int order_down[] = {0, 1, 3, 4, 5, 2, 6};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(t.Cell(0, r), std::to_string(order_down[r]));
    EXPECT_EQ(t.RowCellCount(r), 10 + order_down[r]);
  }
  ASSERT_TRUE(t.MoveRow(5, 2));
  for (int r = 0; r < 7; ++r) EXPECT_EQ(t.RowCellCount(r), 10 + r);
  // Indexes outside 0..6 are refused with false.
  EXPECT_FALSE(t.MoveRow(0, 7));
  EXPECT_FALSE(t.MoveRow(-1, 0));
}

TEST(TableTest, SystemSymbolAppendsTheLineBreak) {
  Table t;
  t.AppendLineBreak(0, 0);
  EXPECT_EQ(t.Cell(0, 0), std::string(1, versat::CellLineBreak));
  t.SetCell(1, 1, "ab");
  t.AppendLineBreak(1, 1);
  EXPECT_EQ(t.Cell(1, 1), std::string("ab") + versat::CellLineBreak);
}

TEST(TableTest, ColumnTextWidthsTakeTheLongestCell) {
  Table t;
  t.SetRowCount(3);
  t.SetColCount(3);
  t.SetCell(0, 0, "abc");
  t.SetCell(0, 2, "abcdef");
  t.SetCell(2, 1, "x");
  // Each width is the byte length of the column's longest cell: column 0 has "abc" and "abcdef",
  // giving 6, and the empty column 1 gives 0.
  EXPECT_EQ(t.ColumnTextWidths(), (std::vector<std::size_t>{6, 0, 1}));
}

}  // namespace
