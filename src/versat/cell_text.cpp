/*
 * Converts a cell's bytes to the grid's UTF-8 text and back. Each run between breaks goes through
 * the code page, and each `CellLineBreak` becomes `kLineBreakMark` and back again.
 */
#include "versat/cell_text.h"

#include "common/cp1251.h"
#include "versat/cell_line_break.h"

namespace versat {

std::string CellToDisplay(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  // Runs one past the end so the text after the last break is converted too.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != CellLineBreak) continue;
    out += common::Cp1251ToUtf8(bytes.substr(start, i - start));
    if (i < bytes.size()) out += kLineBreakMark;
    start = i + 1;
  }
  return out;
}

std::optional<std::string> DisplayToCell(std::string_view utf8) {
  const std::string_view mark(kLineBreakMark);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = utf8.find(mark, start);
    // Any piece the code page cannot store fails the whole text.
    const auto piece = common::Utf8ToCp1251(utf8.substr(start, at - start));
    if (!piece) return std::nullopt;
    out += *piece;
    if (at == std::string_view::npos) return out;
    out += CellLineBreak;
    start = at + mark.size();
  }
}

}  // namespace versat
