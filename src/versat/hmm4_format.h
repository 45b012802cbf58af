// The binary tables of generation IV (little-endian): an int32 row count, then per row a
// uint16 cell count and per cell a uint16 length and that many text bytes, a LF in the text
// being a line break inside the cell.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "versat/table.h"

namespace versat {

struct Hmm4ReadResult {
  std::optional<Table> table;  // set on success
  std::string error;           // why the file was refused otherwise
};

// Every count and length is checked against the bytes left before anything is kept, so a
// damaged or hostile file is refused as a whole. Each row's cell count goes to
// `RowCellCounts`; `ColCount` is the widest row. A cell's text ends at its first zero byte.
Hmm4ReadResult LoadHMMIVTxtFile(std::span<const std::uint8_t> data);

struct Hmm4WriteResult {
  std::optional<std::vector<std::uint8_t>> bytes;  // set on success
  std::string error;
};

// Each row is written with the number of cells it had in its file (`RowCellCounts`), never
// more than `ColCount`; a row without a count with `ColCount` cells. A row or cell too large
// for the format's 16-bit counts is refused rather than written with a wrapped count.
Hmm4WriteResult SaveHMMIVTxtFile(const Table& table);

}  // namespace versat
