#include "versat/hmm3_format.h"

#include <algorithm>
#include <string>

#include "versat/cell_line_break.h"

namespace versat {

namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLastControl = 0x14;

// Rows keep only the cells up to their last non-empty one; the rest read empty anyway. The
// text is copied, not moved, so its buffer serves the next cell without growing again.
void StoreCell(std::vector<std::string>& row, std::size_t col, std::string& text) {
  if (text.empty()) return;
  if (row.size() <= col) row.resize(col + 1);
  row[col].assign(text);
  text.clear();
}

}  // namespace

Table LoadTxtFilerExecute(std::span<const std::uint8_t> data) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string text;
  std::size_t col = 0;
  std::size_t widest = 0;  // largest column index seen at the end of a row
  std::uint8_t prev = 0;   // the byte before the first counts as "not CR"
  const std::uint8_t* p = data.data();
  const std::uint8_t* const end = p + data.size();
  while (p < end) {
    // Text bytes carry no structure: take a whole run of them at once.
    const std::uint8_t* run = p;
    while (run != end && *run > kLastControl) ++run;
    if (run != p) {
      text.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
      prev = run[-1];
      p = run;
      continue;
    }
    const std::uint8_t c = *p++;
    const bool row_end = c == kLf && prev == kCr;
    if (c == kLf && !row_end) text.push_back(CellLineBreak);
    if (c == kTab) {
      StoreCell(row, col, text);
      ++col;
    }
    if (row_end) {
      StoreCell(row, col, text);
      widest = std::max(widest, col);
      rows.push_back(std::move(row));
      row = {};
      // Rows are mostly as wide as the one before; a very wide row does not make every later
      // row reserve its width.
      row.reserve(std::min<std::size_t>(rows.back().size(), 64));
      col = 0;
    }
    prev = c;
  }
  if (!text.empty() || col > 0) {
    StoreCell(row, col, text);
    widest = std::max(widest, col);
    rows.push_back(std::move(row));
  }
  return Table::FromRows(std::move(rows), static_cast<int>(widest + 1));
}

std::vector<std::uint8_t> SaveAsExecute(const Table& table) {
  const int cols = table.ColCount();
  std::size_t size = 0;
  for (int r = 0; r < table.RowCount(); ++r) {
    size += static_cast<std::size_t>(cols) + 1;  // the TABs and CR LF
    for (int c = 0; c < cols; ++c) size += table.Cell(c, r).size();
  }
  std::vector<std::uint8_t> out;
  out.reserve(size);
  for (int r = 0; r < table.RowCount(); ++r) {
    for (int c = 0; c < cols; ++c) {
      AppendFileText(out, table.Cell(c, r));
      if (c + 1 < cols) out.push_back(kTab);
    }
    out.push_back(kCr);
    out.push_back(kLf);
  }
  return out;
}

}  // namespace versat
