#include "versat/cell_box_text.h"

#include <gtest/gtest.h>

#include "versat/cell_text.h"
#include "versat/table_format.h"

namespace {

using Lines = std::vector<std::string>;

TEST(CellBoxTextTest, EveryByteComesBackAsItWas) {
  // Each byte but the line break itself and the zero no cell holds, in a line of its own
  // and among other bytes.
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != 0x1D) all += static_cast<char>(b);
  const std::vector<std::string> cells = {
      all,
      "p\rq",
      "\r\x1D\r",
      "a\tb\x1D"
      "c\n",
      "\xC0\x98\xA0",
  };
  for (const std::string& cell : cells) {
    const auto back = versat::BoxLinesToCell(versat::CellToBoxLines(cell), true);
    EXPECT_EQ(back.refused, nullptr);
    EXPECT_EQ(back.text, cell);
  }
}

TEST(CellBoxTextTest, CrAndLfStandAsMarksWithinTheirLine) {
  EXPECT_EQ(versat::CellToBoxLines("p\rq"), Lines{"p\xE2\x90\x8Dq"});
  EXPECT_EQ(versat::CellToBoxLines("a\nb\x1D\r"), (Lines{"a\xE2\x90\x8A"
                                                         "b",
                                                         "\xE2\x90\x8D"}));
  EXPECT_EQ(versat::CellToBoxLines("\xC0\t"), Lines{"\xD0\x90\t"});
  EXPECT_EQ(versat::CellToBoxLines(""), Lines{});
}

TEST(CellBoxTextTest, AnEmptyLastLineAddsNoBreak) {
  const std::vector<std::pair<Lines, std::string>> cases = {
      {{"a", ""}, "a"},          // a cell that ended in a break
      {{"x", "", ""}, "x\x1D"},  // only the last empty line is dropped
      {{""}, ""},                // an emptied box
      {{}, ""},                  // an empty cell left alone
      {{"a", "b"},
       "a\x1D"
       "b"},
  };
  for (const auto& [lines, cell] : cases) {
    const auto back = versat::BoxLinesToCell(lines, false);
    EXPECT_EQ(back.refused, nullptr);
    EXPECT_EQ(back.text, cell);
  }
}

TEST(CellBoxTextTest, ATabCrOrLfOnlyWhereSaveWritesABinaryTable) {
  // The setting `SaveAs` (0 as opened, 1 HMMIII, 2 HMMIV) and `LoadedMode` decide.
  struct Case {
    std::int32_t save_as;
    std::int32_t loaded_mode;
    bool may;
  };
  const Case cases[] = {
      {0, versat::kLoadedHmm4, true},  {0, versat::kLoadedHmm3, false},
      {0, versat::kLoadedNone, false}, {1, versat::kLoadedHmm4, false},
      {2, versat::kLoadedHmm3, true},  {2, versat::kLoadedNone, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(versat::CellMayHoldTab(c.save_as, c.loaded_mode), c.may)
        << c.save_as << " " << c.loaded_mode;

  const std::string cr = versat::kBoxCrMark, lf = versat::kBoxLfMark;
  const std::vector<std::pair<Lines, const char*>> refused = {
      {{"a\tb"}, versat::kTabRefusedMessage},
      {{"p" + cr, "q"}, versat::kLineEndRefusedMessage},
      {{"x", lf + "y"}, versat::kLineEndRefusedMessage},
  };
  for (const auto& [lines, message] : refused) {
    EXPECT_STREQ(versat::BoxLinesToCell(lines, false).refused, message);
    EXPECT_EQ(versat::BoxLinesToCell(lines, true).refused, nullptr);
  }
  EXPECT_EQ(versat::BoxLinesToCell({"a\tb"}, true).text, "a\tb");
  // A character the code page lacks is refused, wherever it stands.
  EXPECT_STREQ(versat::BoxLinesToCell({"ok", "\xE4\xB8\x80"}, true).refused,
               versat::kUnstorableTextMessage);
}

}  // namespace
