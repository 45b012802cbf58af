// The byte that stands for a line break inside a cell while a table is in memory. Both file
// formats store it as LF; it is kept apart from LF in memory because LF (after CR) ends a row
// in the text format.
#pragma once

namespace versat {

inline constexpr char CellLineBreak = '\x1D';

}  // namespace versat
