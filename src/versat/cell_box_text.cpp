/*
 * Turns a cell's bytes into the box's UTF-8 lines and back. CellToBoxLines splits the cell at
 * `CellLineBreak`, then LineToBox shows each CR or LF byte as its mark and every other run through
 * the code page. BoxLinesToCell reverses each step with BoxToLine and joins the lines. The joined
 * bytes then still pass RefusedCellBytes, so the box keeps the same byte rule as the grid.
 */
#include "versat/cell_box_text.h"

#include "common/cp1251.h"
#include "versat/cell_lines.h"
#include "versat/cell_text.h"

namespace versat {

namespace {

// The marks and the bytes they stand for, in the box's order of look-up.
struct Mark {
  std::string_view utf8;
  char byte;
};
constexpr Mark kMarks[] = {{kBoxCrMark, '\r'}, {kBoxLfMark, '\n'}};

std::string LineToBox(std::string_view bytes) {
  std::string out;
  std::size_t start = 0;
  // The loop runs one past the end so the run after the last CR or LF is converted too: "a\rb"
  // gives a, the CR mark, then b.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    out += common::Cp1251ToUtf8(bytes.substr(start, i - start));
    if (i < bytes.size()) out += bytes[i] == '\r' ? kBoxCrMark : kBoxLfMark;
    start = i + 1;
  }
  return out;
}

// Nothing when the line holds a character the code page cannot store.
std::optional<std::string> BoxToLine(std::string_view utf8) {
  std::string out;
  std::size_t start = 0;
  // A line ending in a mark brings start to the size: that pass converts an empty piece and stops
  // at npos.
  while (start <= utf8.size()) {
    // The nearest mark from start.
    std::size_t at = std::string_view::npos;
    char byte = 0;
    std::size_t mark_size = 0;
    for (const Mark& m : kMarks) {
      const std::size_t found = utf8.find(m.utf8, start);
      // Strict less, so a mark that is not found (npos) never replaces one that is.
      if (found < at) {
        at = found;
        byte = m.byte;
        mark_size = m.utf8.size();
      }
    }
    // With no mark left, at is npos and substr takes the rest of the line.
    const auto piece = common::Utf8ToCp1251(utf8.substr(start, at - start));
    if (!piece) return std::nullopt;
    out += *piece;
    if (at == std::string_view::npos) break;
    out += byte;
    // Skips the whole mark, which is several UTF-8 bytes, not one.
    start = at + mark_size;
  }
  return out;
}

}  // namespace

std::vector<std::string> CellToBoxLines(std::string_view cell) {
  std::vector<std::string> lines = SplitCellLines(cell);
  for (std::string& line : lines) line = LineToBox(line);
  return lines;
}

BoxCell BoxLinesToCell(std::vector<std::string> lines, bool may_hold_tab) {
  // Only one empty last line is dropped: "a", "", "" joins to "a" plus one `CellLineBreak`.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    auto bytes = BoxToLine(line);
    // One unstorable line refuses the whole cell.
    if (!bytes) return {{}, kUnstorableTextMessage};
    line = std::move(*bytes);
  }
  BoxCell result{JoinCellLines(lines)};
  result.refused = RefusedCellBytes(result.text, may_hold_tab);
  // A refused result carries no text, only the message.
  if (result.refused) result.text.clear();
  return result;
}

}  // namespace versat
