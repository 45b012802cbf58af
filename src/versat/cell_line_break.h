// The byte that stands for a line break inside a cell while a table is in memory. Both file
// formats store it as LF; it is kept apart from LF in memory because LF (after CR) ends a row
// in the text format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace versat {

inline constexpr char CellLineBreak = '\x1D';

// Appends a cell's text as a file stores it: every `CellLineBreak` becomes LF.
inline void AppendFileText(std::vector<std::uint8_t>& out, const std::string& text) {
  const auto start = static_cast<std::ptrdiff_t>(out.size());
  out.insert(out.end(), text.begin(), text.end());
  // Written without a branch so that the compiler turns it into vector code.
  for (auto it = out.begin() + start; it != out.end(); ++it)
    *it = *it == static_cast<std::uint8_t>(CellLineBreak) ? std::uint8_t{0x0A} : *it;
}

}  // namespace versat
