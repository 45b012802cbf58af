/*
 * Builds the same benchmark table on every call with given sizes: a header row, then rows with a
 * random name followed by cells that cycle through a number, a two-part text joined by a cell line
 * break, and an empty cell.
 */
#include "versat/table_generator.h"

#include <random>
#include <string>

#include "versat/cell_line_break.h"

namespace benchutil {

versat::Table MakeSyntheticTable(int rows, int cols) {
  versat::Table table;
  table.SetRowCount(rows);
  table.SetColCount(cols);
  std::mt19937 rng(20261217);
  auto letters = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
      // Of 40 picks, 26 give a lowercase letter, 8 give a byte from the upper range and 6 give a
      // space.
      const unsigned pick = rng() % 40;
      s.push_back(pick < 26   ? static_cast<char>('a' + pick)
                  : pick < 34 ? static_cast<char>(0xC0 + rng() % 64)  // Cyrillic letters
                              : ' ');
    }
    return s;
  };
  table.SetCell(0, 0, "Name");
  // SetCell takes the column first, then the row.
  for (int c = 1; c < cols; ++c) table.SetCell(c, 0, "Column " + std::to_string(c));
  for (int r = 1; r < rows; ++r) {
    table.SetCell(0, r, letters(8 + rng() % 12));
    for (int c = 1; c < cols; ++c) {
      if (c % 3 == 1)
        table.SetCell(c, r, std::to_string(rng() % 100000));
      else if (c % 3 == 2)
        table.SetCell(c, r, letters(20 + rng() % 60) + versat::CellLineBreak + letters(20));
      // every third column stays empty, as many of the game's tables have gaps
    }
  }
  return table;
}

}  // namespace benchutil
