/*
 * Splits a cell's text at `CellLineBreak` into lines and joins them back.
 */
#include "versat/cell_lines.h"

#include "versat/cell_line_break.h"

namespace versat {

std::vector<std::string> SplitCellLines(std::string_view cell) {
  std::vector<std::string> lines;
  if (cell.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    // When no break is left, at is npos and substr keeps the rest, so a cell ending in a break
    // gives an empty last line.
    const std::size_t at = cell.find(CellLineBreak, start);
    lines.emplace_back(cell.substr(start, at - start));
    if (at == std::string_view::npos) return lines;
    start = at + 1;
  }
}

std::string JoinCellLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += CellLineBreak;
    out += lines[i];
  }
  return out;
}

}  // namespace versat
