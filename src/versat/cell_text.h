// A cell's bytes as the grid shows them: through the suite's one Windows-1251 table, with
// `CellLineBreak` shown as a visible mark. Every byte has a character, so a cell that is only
// looked at, or edited elsewhere, keeps its bytes exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace versat {

// The mark that stands for `CellLineBreak` in the grid (U+241D, a character the code page
// lacks, so it can never be mistaken for a byte of the text).
inline constexpr const char* kLineBreakMark = "\xE2\x90\x9D";

// What the user is told when an edit holds such a character: the cell keeps its text.
inline constexpr const char* kUnstorableTextMessage =
    "The text holds a character that the table's code page (Windows-1251) can't store; the "
    "cell keeps its text.";
inline constexpr const char* kUnstorableTextCaption = "Message";

std::string CellToDisplay(std::string_view bytes);
// Nothing when the text holds a character the code page cannot store.
std::optional<std::string> DisplayToCell(std::string_view utf8);

}  // namespace versat
