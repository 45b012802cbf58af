// A cell's bytes as the lines of the cell box, and the box's lines back as cell bytes. The
// box is a multi-line edit: it can hold no CR or LF inside a line, so those two bytes stand
// in it as visible marks, and every other byte as its character of the code page. A cell
// therefore comes back from the box byte for byte, whatever of it the user left alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "versat/cell_bytes_rule.h"

namespace versat {

// The marks of a CR and a LF byte in the box (U+240D, U+240A: characters the code page
// lacks, so neither can be mistaken for a byte of the text).
inline constexpr const char* kBoxCrMark = "\xE2\x90\x8D";
inline constexpr const char* kBoxLfMark = "\xE2\x90\x8A";

// The box's lines (UTF-8) for a cell: one per `CellLineBreak` plus the last, none for an
// empty cell.
std::vector<std::string> CellToBoxLines(std::string_view cell);

struct BoxCell {
  std::string text;               // the cell's bytes when not refused
  const char* refused = nullptr;  // else what the user is told
};

// The cell for the box's lines: joined with `CellLineBreak`. A last line that is empty adds
// nothing, as the edit control does not count it: a cell that ended in a break comes back
// without it, and a stray Enter leaves no break behind. Refused when a line holds a character
// the code page can't store, or, unless the cell may hold them (`CellMayHoldTab`), a TAB or a
// CR or LF mark.
BoxCell BoxLinesToCell(std::vector<std::string> lines, bool may_hold_tab);

}  // namespace versat
