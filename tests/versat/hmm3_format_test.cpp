/*
 * Checks the tab-separated text format end to end: LoadTxtFilerExecute turns bytes into a Table
 * and SaveAsExecute turns a Table back into bytes, so most tests load, compare cells, then save
 * and compare bytes. Cases cover each single byte inside a cell, how TAB and CR LF split cells and
 * rows, trailing text without a row end, a very wide first row, and which inputs come back byte
 * for byte.
 */
#include "versat/hmm3_format.h"

#include <gtest/gtest.h>

#include "table_bytes.h"
#include "versat/cell_line_break.h"

using versat::LoadTxtFilerExecute;
using versat::Table;
using versat::SaveAsExecute;
using versat_test::Bytes;
using versat_test::Text;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives every row ColCount cells, so a short file row shows up padded with empty strings; Cell
// takes the column before the row.
Rows CellsOf(const Table& t) {
  Rows rows(static_cast<std::size_t>(t.RowCount()));
  for (int r = 0; r < t.RowCount(); ++r)
    for (int c = 0; c < t.ColCount(); ++c) rows[r].push_back(t.Cell(c, r));
  return rows;
}

TEST(Hmm3FormatTest, EveryByteValueInsideACell) {
  for (int b = 0; b < 256; ++b) {
    // Each input is "a", one byte, "z" and a row end, so every byte value yields exactly one row.
    const std::string in = std::string("a") + static_cast<char>(b) + "z\r\n";
    const Table t = LoadTxtFilerExecute(Bytes(in));
    ASSERT_EQ(t.RowCount(), 1) << b;
    Rows expected;
    // TAB splits the row into two cells, LF turns into the in-cell line-break marker, bytes 0x15
    // and above stay, and every other byte below 0x15 is dropped, so byte 0x01 reads as "az".
    if (b == '\t')
      expected = {{"a", "z"}};
    else if (b == '\n')
      expected = {{std::string("a") + versat::CellLineBreak + "z"}};
    else if (b > 0x14)
      expected = {{std::string("a") + static_cast<char>(b) + "z"}};
    else
      expected = {{"az"}};  // control bytes, a lone CR among them, carry nothing
    EXPECT_EQ(CellsOf(t), expected) << "byte " << b;
    // Written back, only the line-break byte changes: 0x1D and a lone LF both become LF.
    std::string back = in;
    if (b < 0x15 && b != '\t' && b != '\n') back = "az\r\n";
    if (b == 0x1D) back = "a\nz\r\n";
    EXPECT_EQ(Text(SaveAsExecute(t)), back) << "byte " << b;
  }
}

TEST(Hmm3FormatTest, RowsAndCells) {
  const std::string lb(1, versat::CellLineBreak);
  struct Case {
    const char* in;
    Rows rows;
  };
  const Case cases[] = {
      {"a\nb\tc\r\n", {{"a" + lb + "b", "c"}}},
      {"a\rb\r\n", {{"ab"}}},
      {"a\t\r\n", {{"a", ""}}},
      {"a\tb\tc\r\nd\r\n", {{"a", "b", "c"}, {"d", "", ""}}},
      {"", {{""}}},
      {"\r\n\r\n", {{""}, {""}}},
      {"\nx\r\n", {{lb + "x"}}},
      {"a\r\r\n", {{"a"}}},
      // Bytes after the last CR LF are one more row when they hold text or a TAB.
      {"a\r\nb", {{"a"}, {"b"}}},
      {"a\r\nb\tc", {{"a", ""}, {"b", "c"}}},
      {"a\r\n\t", {{"a", ""}, {"", ""}}},
      {"a\r\n\r", {{"a"}}},
      {"a", {{"a"}}},
  };
  for (const auto& c : cases) {
    const Table t = LoadTxtFilerExecute(Bytes(c.in));
    EXPECT_EQ(CellsOf(t), c.rows) << c.in;
    for (int r = 0; r < t.RowCount(); ++r) EXPECT_EQ(t.RowCellCount(r), 0) << c.in;
  }
}

TEST(Hmm3FormatTest, OneWideRowCostsOnlyItsOwnCells) {
  // 100000 TABs make the first row 100001 cells wide with "x" in column 100000, and 100000 empty
  // rows follow, so a full grid would hold about ten billion cells.
  std::string in(100000, '\t');
  in += "x\r\n";
  for (int i = 0; i < 100000; ++i) in += "\r\n";
  const Table t = LoadTxtFilerExecute(Bytes(in));
  EXPECT_EQ(t.RowCount(), 100001);
  EXPECT_EQ(t.ColCount(), 100001);
  EXPECT_EQ(t.Cell(100000, 0), "x");
  EXPECT_EQ(t.Cell(100000, 100000), "");
}

TEST(Hmm3FormatTest, WritesWhatItReads) {
  std::string high;
  for (int b = 0x15; b < 256; ++b)
    if (b != 0x1D) high.push_back(static_cast<char>(b));  // 0x1D comes back as LF
  const std::string same[] = {
      "a\nb\tc\r\n",
      "Name\tClass\r\nx\t\r\n\t\r\n",
      high + "\t\r\n\t" + high + "\r\n",
      "\r\n",
  };
  for (const auto& in : same) EXPECT_EQ(Text(SaveAsExecute(LoadTxtFilerExecute(Bytes(in)))), in);

  struct Case {
    const char* in;
    const char* out;
  };
  const Case changed[] = {
      {"a\tb\tc\r\nd\r\n", "a\tb\tc\r\nd\t\t\r\n"},  // every row gets ColCount - 1 TABs
      {"a\r\nb", "a\r\nb\r\n"},                      // the last row gets its CR LF
      {"", "\r\n"},
  };
  for (const auto& c : changed) EXPECT_EQ(Text(SaveAsExecute(LoadTxtFilerExecute(Bytes(c.in)))), c.out);
}

}  // namespace
