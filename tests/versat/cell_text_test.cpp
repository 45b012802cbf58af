/*
 * Checks the conversion between a cell's stored bytes and the text the grid shows: every byte
 * survives the round trip, code-page letters and the line-break byte get their own display forms,
 * and text the code page cannot hold gives nullopt.
 */
#include "versat/cell_text.h"

#include <gtest/gtest.h>

#include "versat/cell_line_break.h"

using versat::CellToDisplay;
using versat::DisplayToCell;

namespace {

TEST(CellTextTest, EveryByteSurvivesTheGrid) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // All 256 byte values in one string, zero included, must come back unchanged and in order.
  EXPECT_EQ(DisplayToCell(CellToDisplay(all)), all);
}

TEST(CellTextTest, ShowsTheCodePageAndTheLineBreakMark) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"Name", "Name"},
      {"\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // Привет
      {std::string("a") + versat::CellLineBreak + "b",
       "a\xE2\x90\x9D"
       "b"},
      {std::string(1, versat::CellLineBreak), "\xE2\x90\x9D"},
      {"\xB6", "\xC2\xB6"},  // the code page's own pilcrow is not the mark
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellToDisplay(c.bytes), c.shown);
    EXPECT_EQ(DisplayToCell(c.shown), c.bytes);
  }
  EXPECT_EQ(DisplayToCell("\xE4\xB8\xAD"), std::nullopt);  // not in the code page
}

}  // namespace
