#include "versat/resize_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/bytes.h"

namespace versat {

namespace {

// Rounds half to even, as the sizing always has, and keeps the result a size the grid can
// take (the settings store may hold any font size, huge or negative).
int RoundHalfEven(double value) {
  return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, double{kMaxSectionPixels}));
}

}  // namespace

int ColumnPixelsPerByte(int font_size) {
  return RoundHalfEven(font_size / 1.175);
}

int AutoRowHeight(int font_size) {
  return RoundHalfEven(font_size * 1.7);
}

int AutoColumnWidth(std::size_t bytes, int font_size) {
  const auto per_byte = static_cast<std::uint64_t>(ColumnPixelsPerByte(font_size));
  const std::uint64_t cap = kMaxSectionPixels;
  // A width beyond the cap would need more bytes than per_byte fits into it: no product
  // is formed that could wrap.
  if (per_byte != 0 && bytes > cap / per_byte) return kMaxSectionPixels;
  return static_cast<int>(bytes * per_byte);
}

bool IsHeaderCell(const std::string& text, bool second_row) {
  if (text.empty()) return false;
  if (text == "Obstacle Type") return true;
  const std::string lower = common::AsciiLower(text);
  if (lower == "keyword" || lower == "wood" || lower == "name") return true;
  return second_row ? lower == "adventure object" : lower == "class";
}

GridSizing ResizeText(Table& table, const Settings& settings, int cell_size) {
  GridSizing sizing;
  if (CellSizeApplies(cell_size)) sizing.default_col_width = cell_size;
  if (settings.ColAutoResize) {
    for (const std::size_t bytes : table.ColumnTextWidths())
      sizing.col_widths.push_back(AutoColumnWidth(bytes, settings.FontSize));
  }
  if (settings.RowAutoResize) sizing.row_height = AutoRowHeight(settings.FontSize);
  if (settings.FixedColAutoDetect) {
    table.SetFixedCols(0);
    if (IsHeaderCell(table.Cell(0, 0), false)) table.AddFixedColumn();
  }
  if (settings.FixedRowAutoDetect) {
    table.SetFixedRows(0);
    if (IsHeaderCell(table.Cell(0, 0), false)) table.AddFixedLine();
    if (IsHeaderCell(table.Cell(0, 1), true)) table.AddFixedLine();
  }
  return sizing;
}

}  // namespace versat
