/*
 * Reads and writes the binary table format. The reader walks the bytes with a single offset and
 * checks each count or length against the bytes left before using it. The first failure returns a
 * message and no table. Empty cells are not stored, so a row ends at its last non-empty cell,
 * while each row's own cell count is kept apart for the writer. The writer reserves an estimated
 * size, then writes the row count and each row's cell count, lengths and texts. It stops with a
 * message at the first count that does not fit in 16 bits.
 */
#include "versat/hmm4_format.h"

#include <algorithm>
#include <limits>

#include "common/bytes.h"
#include "versat/cell_line_break.h"

namespace versat {

namespace {

constexpr std::uint8_t kLf = 0x0A;
// 65535, the largest value a uint16 count or length field can hold.
constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();

Hmm4ReadResult Refuse(std::string why) {
  return {std::nullopt, std::move(why)};
}

std::string CellText(const std::uint8_t* p, std::size_t length) {
  // A cell's text stops at its first zero byte even if the length is larger. The caller still
  // advances by the full length, so the bytes after the zero are skipped and not read as the next
  // field.
  const auto* end = std::find(p, p + length, std::uint8_t{0});
  std::string text(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
  std::replace(text.begin(), text.end(), static_cast<char>(kLf), CellLineBreak);
  return text;
}

// Enough for the usual table, where rows hold no more cells than the grid shows.
std::size_t EncodedSizeHint(const Table& table) {
  // The estimate is 4 bytes for the row count, 2 per row and 2 per cell plus its text. For
  // example, 2 rows by 3 columns of "ab" give 4 + 2 × (2 + 3 × 4) = 32.
  std::size_t size = 4;
  for (int r = 0; r < table.RowCount(); ++r) {
    size += 2;
    for (int c = 0; c < table.ColCount(); ++c) size += 2 + table.Cell(c, r).size();
  }
  return size;
}

}  // namespace

Hmm4ReadResult LoadHMMIVTxtFile(std::span<const std::uint8_t> data) {
  const std::size_t size = data.size();
  if (size < 4) return Refuse("The table file is too short to hold its row count.");
  const std::int32_t row_count = common::GetI32(data.data());
  std::size_t pos = 4;
  // Each row takes at least its two-byte cell count.
  if (row_count < 0 || static_cast<std::uint64_t>(row_count) > (size - pos) / 2)
    return Refuse("The table file names " + std::to_string(row_count) +
                  " rows, more than it can hold.");

  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(row_count));
  std::vector<std::uint16_t> counts(static_cast<std::size_t>(row_count), 0);
  std::size_t widest = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto where = [r] { return " in row " + std::to_string(r) + "."; };
    if (size - pos < 2) return Refuse("The table file ends" + where());
    const std::uint16_t cells = common::GetU16(data.data() + pos);
    pos += 2;
    // Each cell needs at least its 2-byte length, so more cells than half the bytes left cannot be
    // real.
    if (cells > (size - pos) / 2)
      return Refuse("The table file names " + std::to_string(cells) +
                    " cells, more than it can hold," + where());
    counts[r] = cells;
    widest = std::max<std::size_t>(widest, cells);
    auto& row = rows[r];
    for (std::size_t c = 0; c < cells; ++c) {
      if (size - pos < 2) return Refuse("The table file ends" + where());
      const std::uint16_t length = common::GetU16(data.data() + pos);
      pos += 2;
      if (size - pos < length) return Refuse("The table file ends inside a cell" + where());
      std::string text = CellText(data.data() + pos, length);
      pos += length;
      // An empty cell leaves the row short. Cells past the row's end read as empty anyway.
      if (text.empty()) continue;
      if (row.size() <= c) row.resize(c + 1);
      row[c] = std::move(text);
    }
  }
  // `widest` is the largest cell count in any row, even when that row's trailing cells were empty
  // and not stored.
  return {Table::FromRows(std::move(rows), static_cast<int>(widest), counts), {}};
}

Hmm4WriteResult SaveHMMIVTxtFile(const Table& table) {
  std::vector<std::uint8_t> out;
  out.reserve(EncodedSizeHint(table));
  common::AppendU32(out, static_cast<std::uint32_t>(table.RowCount()));
  const int cols = table.ColCount();
  for (int r = 0; r < table.RowCount(); ++r) {
    const int known = table.RowCellCount(r);
    // A count of 0 means none is known, as with tables read from text, and the row gets `ColCount`
    // cells. For example, with `ColCount` 5, a known count of 3 writes 3 cells, 0 writes 5 and 7
    // writes 5.
    const int cells = (known == 0 || known > cols) ? cols : known;
    // `ColCount` itself may exceed the field, so the check runs on the chosen count.
    if (static_cast<std::size_t>(cells) > kMaxCount)
      return {std::nullopt, "Row " + std::to_string(r) + " has " + std::to_string(cells) +
                                " cells; a HMMIV table holds at most 65535 cells in a row."};
    common::AppendU16(out, static_cast<std::uint16_t>(cells));
    for (int c = 0; c < cells; ++c) {
      const std::string& text = table.Cell(c, r);
      // The length is checked before it is written. A refusal returns at once and the partly built
      // buffer is dropped.
      if (text.size() > kMaxCount)
        return {std::nullopt, "The cell in column " + std::to_string(c) + ", row " +
                                  std::to_string(r) + " holds " + std::to_string(text.size()) +
                                  " bytes; a HMMIV cell holds at most 65535."};
      common::AppendU16(out, static_cast<std::uint16_t>(text.size()));
      AppendFileText(out, text);
    }
  }
  return {std::move(out), {}};
}

}  // namespace versat
