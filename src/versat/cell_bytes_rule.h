// Which bytes a cell may hold, for the format Save will write the table in. A text table
// separates cells with a TAB and ends rows with CR LF, so in it a TAB, CR or LF inside a cell
// would change the table's shape once saved; only a binary table keeps them as text. Every
// edit (grid, cell box, replace) asks here before it changes a cell.
#pragma once

#include <cstdint>
#include <string_view>

namespace versat {

// What the user is told when an edit would put such a byte into a cell: the cell keeps its
// text.
inline constexpr const char* kTabRefusedMessage =
    "A TAB can't stand in a cell of a table that is saved as HMMIII, where it separates the "
    "cells of a row; the cell keeps its text.";
inline constexpr const char* kLineEndRefusedMessage =
    "A CR or LF can't stand inside a line of a cell of a table that is saved as HMMIII, where "
    "CR LF ends a row and LF breaks the cell's line; the cell keeps its text.";

// Whether a cell may hold a TAB, CR or LF: only when Save, with the setting `SaveAs` (0 as
// opened, 1 HMMIII, 2 HMMIV) and the table's `LoadedMode`, writes the binary format. A table
// whose format Save can't tell may still become a text table.
bool CellMayHoldTab(std::int32_t save_as, std::int32_t loaded_mode);

// The message refusing `bytes` as a cell's text, or nullptr when the cell may hold them.
const char* RefusedCellBytes(std::string_view bytes, bool may_hold_tab);

}  // namespace versat
