// A cell's text as separate lines, split at `CellLineBreak`, and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versat {

// An empty cell gives no lines; otherwise one line per break plus the last (which may be
// empty when the cell ends in a break).
std::vector<std::string> SplitCellLines(std::string_view cell);

// Every line but the last followed by `CellLineBreak`. JoinCellLines(SplitCellLines(t)) == t.
std::string JoinCellLines(const std::vector<std::string>& lines);

}  // namespace versat
