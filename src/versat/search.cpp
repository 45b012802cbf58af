/*
 * Scans a table's cells row by row for a text, builds a Finder from the first hit, and splices a
 * replacement into a cell's text. When the mode ignores case, Search lowers the wanted text once
 * and each cell with common::AsciiLower, then hands each cell to FindIn, which looks either
 * anywhere from a byte offset or only at the cell's end. Positions go out counted from 1 and come
 * back in the same way, so a Finder's Pos can be passed straight to ReplacedText.
 */
#include "versat/search.h"

#include <algorithm>

#include "common/bytes.h"

namespace versat {

namespace {

bool IgnoresCase(std::int32_t mode) {
  return mode == kAnyCase || mode == kAnyCaseCellEnd;
}

bool AtCellEnd(std::int32_t mode) {
  return mode == kAnyCaseCellEnd || mode == kExactCaseCellEnd;
}

// Position (from 0) of the first occurrence at or after `from`, or npos.
std::size_t FindIn(std::string_view cell, std::string_view text, std::size_t from, bool at_end) {
  if (from > cell.size()) return std::string_view::npos;
  if (!at_end) return cell.find(text, from);
  // Only the piece from some position to the end counts, so there is one place to look.
  if (text.size() > cell.size() - from) return std::string_view::npos;
  // The size check above keeps this from wrapping and keeps `at` at or after `from`; e.g. cell
  // "Oak Wood" (8 bytes), text "Wood", from 2: 4 <= 6, so at = 4 and the tail matches.
  const std::size_t at = cell.size() - text.size();
  return cell.substr(at) == text ? at : std::string_view::npos;
}

}  // namespace

// The sum lands on the enum values: case_sensitive adds 1 and whole_words adds 2, so both together
// give 3, kExactCaseCellEnd.
std::int32_t SearchModeFor(bool case_sensitive, bool whole_words) {
  return (case_sensitive ? 1 : 0) + (whole_words ? 2 : 0);
}

Finder Search(const Table& table, std::int32_t col, std::int32_t row, std::string_view text,
              std::int32_t mode, std::string_view last_find_text, std::int32_t first_pos) {
  Finder result;
  // Returns the default Finder: found is false and Text is kSearchMiss.
  if (text.empty()) return result;
  const bool fold = IgnoresCase(mode);
  const bool at_end = AtCellEnd(mode);
  const std::string wanted = fold ? common::AsciiLower(std::string(text)) : std::string(text);
  std::string lowered;
  for (std::int32_t r = std::max(row, 0); r < table.RowCount(); ++r) {
    // A negative row or col starts the scan at 0; only the starting row begins at `col`, later
    // rows at column 0.
    const bool first_row = r == std::max(row, 0);
    for (std::int32_t c = first_row ? std::max(col, 0) : 0; c < table.ColCount(); ++c) {
      const std::string& cell = table.Cell(c, r);
      // A cell shorter than the text can't hold it and is skipped before any lowering.
      if (cell.size() < wanted.size()) continue;
      std::string_view seen = cell;
      if (fold) {
        lowered = common::AsciiLower(cell);
        seen = lowered;
      }
      const bool first_cell = first_row && c == std::max(col, 0);
      // first_pos below 1 counts as 1, and only the first cell uses it; e.g. first_pos 5 starts
      // the search at byte offset 4.
      const std::size_t from =
          first_cell ? static_cast<std::size_t>(std::max(first_pos, 1) - 1) : 0;
      const std::size_t at = FindIn(seen, wanted, from, at_end);
      if (at == std::string_view::npos) continue;
      // Text gets last_find_text rather than `text`, and Col() adds the 1 back to ColBefore.
      result.ColBefore = c - 1;
      result.Row = r;
      result.Text = std::string(last_find_text);
      result.Pos = static_cast<std::int32_t>(at + 1);
      result.found = true;
      return result;
    }
  }
  return result;
}

std::string ReplacedText(const std::string& cell, std::int32_t pos, std::size_t find_length,
                         std::string_view with) {
  // pos below 1 counts as 1 and a pos past the end appends; e.g. "abcdef", pos 3, length 2, with
  // "X": start 2, rest 4, result "abXef".
  const std::size_t start = std::min(static_cast<std::size_t>(std::max(pos, 1) - 1), cell.size());
  const std::size_t rest = std::min(start + find_length, cell.size());
  std::string out = cell.substr(0, start);
  out += with;
  out += cell.substr(rest);
  return out;
}

}  // namespace versat
