// The tab-separated text tables of generation III: rows end with CR LF, cells are separated
// by TAB, a LF without CR is a line break inside a cell, and the control bytes below 0x15
// carry nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "versat/table.h"

namespace versat {

// Reads text into a table; `RowCellCounts` are all 0. Any bytes after the last CR LF that
// hold text or a TAB form one more row, so a file whose last row lacks its CR LF loses
// nothing.
Table LoadTxtFilerExecute(std::span<const std::uint8_t> data);

// Every row with `ColCount` - 1 TABs and a CR LF, `CellLineBreak` written as LF.
std::vector<std::uint8_t> SaveAsExecute(const Table& table);

}  // namespace versat
