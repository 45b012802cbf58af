/*
 * Checks that splitting a cell at its line-break byte and joining the lines again give back the
 * exact bytes: an empty cell has no lines, while a trailing break adds an empty last line.
 */
#include "versat/cell_lines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(CellLinesTest, SplitsAtTheLineBreakAndJoinsBackExactly) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\x1D"
       "b",
       {"a", "b"}},
      {"a\x1D", {"a", ""}},
      {"\x1D\x1D", {"", "", ""}},
      {"\xC0\n\x1D\xFF", {"\xC0\n", "\xFF"}},
  };
  for (const auto& [cell, lines] : cases) {
    EXPECT_EQ(versat::SplitCellLines(cell), lines) << cell;
    EXPECT_EQ(versat::JoinCellLines(lines), cell) << cell;
  }
}

}  // namespace
