// A cell's bytes as the lines of the cell box, and the box's lines back as cell bytes. The
// box is a multi-line edit: it can hold no CR or LF inside a line, so those two bytes stand
// in it as visible marks, and every other byte as its character of the code page. A cell
// therefore comes back from the box byte for byte, whatever of it the user left alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versat {

// The marks of a CR and a LF byte in the box (U+240D, U+240A: characters the code page
// lacks, so neither can be mistaken for a byte of the text).
inline constexpr const char* kBoxCrMark = "\xE2\x90\x8D";
inline constexpr const char* kBoxLfMark = "\xE2\x90\x8A";

// What the user is told when an edit puts a TAB into a cell of a table that may be written as
// a text table, where a TAB separates the cells of a row: the cell keeps its text.
inline constexpr const char* kTabRefusedMessage =
    "A TAB can't stand in a cell of an HMMIII table, where it separates the cells of a row; "
    "the cell keeps its text.";

// Whether a cell of a table in this `LoadedMode` may hold a TAB: only a binary table keeps
// it as text. A table of no known format may still be saved as a text table.
bool CellMayHoldTab(std::int32_t loaded_mode);

// The box's lines (UTF-8) for a cell: one per `CellLineBreak` plus the last, none for an
// empty cell.
std::vector<std::string> CellToBoxLines(std::string_view cell);

struct BoxCell {
  enum class Refusal { kNone, kUnstorable, kTab };
  std::string text;  // the cell's bytes when not refused
  Refusal refusal = Refusal::kNone;
};

// The cell for the box's lines: joined with `CellLineBreak`. A last line that is empty adds
// nothing, as the edit control does not count it: a cell that ended in a break comes back
// without it, and a stray Enter leaves no break behind.
BoxCell BoxLinesToCell(std::vector<std::string> lines, bool tabs_allowed);

}  // namespace versat
