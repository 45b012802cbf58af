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

// Rows keep only the cells up to their last non-empty one; the rest read empty anyway.
void StoreCell(std::vector<std::string>& row, std::size_t col, std::string& text) {
  if (text.empty()) return;
  if (row.size() <= col) row.resize(col + 1);
  row[col] = std::move(text);
  text.clear();
}

}  // namespace

Table ReadHmm3(std::span<const std::uint8_t> data) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string text;
  std::size_t col = 0;
  std::size_t widest = 0;  // largest column index seen at the end of a row
  std::uint8_t prev = 0;   // the byte before the first counts as "not CR"
  for (const std::uint8_t c : data) {
    const bool row_end = c == kLf && prev == kCr;
    if (c > kLastControl)
      text.push_back(static_cast<char>(c));
    else if (c == kLf && !row_end)
      text.push_back(CellLineBreak);
    if (c == kTab) {
      StoreCell(row, col, text);
      ++col;
    }
    if (row_end) {
      StoreCell(row, col, text);
      widest = std::max(widest, col);
      rows.push_back(std::move(row));
      row.clear();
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

std::vector<std::uint8_t> WriteHmm3(const Table& table) {
  std::vector<std::uint8_t> out;
  const int cols = table.ColCount();
  for (int r = 0; r < table.RowCount(); ++r) {
    for (int c = 0; c < cols; ++c) {
      for (const char ch : table.Cell(c, r))
        out.push_back(ch == CellLineBreak ? kLf : static_cast<std::uint8_t>(ch));
      if (c + 1 < cols) out.push_back(kTab);
    }
    out.push_back(kCr);
    out.push_back(kLf);
  }
  return out;
}

}  // namespace versat
