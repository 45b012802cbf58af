#include "versat/cell_box_text.h"

#include "common/cp1251.h"
#include "versat/cell_lines.h"
#include "versat/table_format.h"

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
  while (start <= utf8.size()) {
    // The nearest mark from start.
    std::size_t at = std::string_view::npos;
    char byte = 0;
    std::size_t mark_size = 0;
    for (const Mark& m : kMarks) {
      const std::size_t found = utf8.find(m.utf8, start);
      if (found < at) {
        at = found;
        byte = m.byte;
        mark_size = m.utf8.size();
      }
    }
    const auto piece = common::Utf8ToCp1251(utf8.substr(start, at - start));
    if (!piece) return std::nullopt;
    out += *piece;
    if (at == std::string_view::npos) break;
    out += byte;
    start = at + mark_size;
  }
  return out;
}

}  // namespace

bool CellMayHoldTab(std::int32_t loaded_mode) {
  return loaded_mode == kLoadedHmm4;
}

std::vector<std::string> CellToBoxLines(std::string_view cell) {
  std::vector<std::string> lines = SplitCellLines(cell);
  for (std::string& line : lines) line = LineToBox(line);
  return lines;
}

BoxCell BoxLinesToCell(std::vector<std::string> lines, bool tabs_allowed) {
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  BoxCell result;
  for (std::string& line : lines) {
    auto bytes = BoxToLine(line);
    if (!bytes) return {{}, BoxCell::Refusal::kUnstorable};
    if (!tabs_allowed && bytes->find('\t') != std::string::npos)
      return {{}, BoxCell::Refusal::kTab};
    line = std::move(*bytes);
  }
  result.text = JoinCellLines(lines);
  return result;
}

}  // namespace versat
