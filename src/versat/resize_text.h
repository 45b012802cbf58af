// `ResizeText`: the automatic sizing of the grid after a load and the detection of header
// rows and columns from the table's first cells.
#pragma once

#include <string>
#include <vector>

#include "versat/settings.h"
#include "versat/table.h"

namespace versat {

// What the grid is to apply; 0 or empty means "leave as it is".
struct GridSizing {
  int default_col_width = 0;    // from the "Cell's Size" field
  std::vector<int> col_widths;  // one per column when columns are sized automatically
  int row_height = 0;           // every row, when rows are sized automatically
};

// The "Cell's Size" field sets the default column width only above 10.
inline bool CellSizeApplies(int value) {
  return value > 10;
}

// The largest section a grid header holds; every size worked out here stays within 0 and
// this, whatever font size the settings hold.
inline constexpr int kMaxSectionPixels = 1048575;

// Pixels per byte of a column's longest text, and the row height, for a font size.
int ColumnPixelsPerByte(int font_size);
int AutoRowHeight(int font_size);
// A column's width for its longest text.
int AutoColumnWidth(std::size_t bytes, int font_size);

// Header words: the first row's cell (0, 0) names a header column or row when its lower-case
// form is "keyword", "class", "wood" or "name"; the second row's cell (0, 1) names a second
// header row when it is "keyword", "wood", "adventure object" or "name"; either also when it is
// exactly "Obstacle Type". Lower case touches A to Z only.
bool IsHeaderCell(const std::string& text, bool second_row);

// Sets the table's fixed rows and columns by the detection switches and returns the sizes
// for the grid.
GridSizing ResizeText(Table& table, const Settings& settings, int cell_size);

}  // namespace versat
