/*
 * Checks the binary HMMIV format: LoadHMMIVTxtFile yields an optional table with an error text,
 * SaveHMMIVTxtFile optional bytes with an error text, and the Hmm4 helper builds the expected file
 * bytes from rows of cell strings. Tests go through Read and Write, so a failed load or save fails
 * the test with its reason while still returning something to compare. They cover each byte in a
 * cell, per-row cell counts, round trips, damaged files and tables too large for the file's
 * counts.
 */
#include "versat/hmm4_format.h"

#include <gtest/gtest.h>

#include "table_bytes.h"
#include "versat/cell_line_break.h"
#include "versat/hmm3_format.h"

using versat::LoadHMMIVTxtFile;
using versat::SaveHMMIVTxtFile;
using versat::Table;
using versat_test::Bytes;
using versat_test::Hmm4;
using versat_test::Text;

namespace {

Table Read(const std::vector<std::uint8_t>& data) {
  auto result = LoadHMMIVTxtFile(data);
  EXPECT_TRUE(result.table.has_value()) << result.error;
  return result.table ? std::move(*result.table) : Table();
}

std::vector<std::uint8_t> Write(const Table& t) {
  auto result = SaveHMMIVTxtFile(t);
  EXPECT_TRUE(result.bytes.has_value()) << result.error;
  return result.bytes ? *result.bytes : std::vector<std::uint8_t>{};
}

TEST(Hmm4FormatTest, EveryByteValueInsideACell) {
  for (int b = 0; b < 256; ++b) {
    const std::string cell = std::string("a") + static_cast<char>(b) + "z";
    const Table t = Read(Hmm4({{cell}}));
    std::string expected = cell;
    if (b == 0) expected = "a";  // a zero byte ends the text
    if (b == '\n') expected = std::string("a") + versat::CellLineBreak + "z";
    EXPECT_EQ(t.Cell(0, 0), expected) << "byte " << b;
    // Written back, the marker becomes LF again, so LF round-trips while a zero byte loses the "z"
    // for good.
    std::string back = expected;
    for (char& ch : back)
      if (ch == versat::CellLineBreak) ch = '\n';
    EXPECT_EQ(Write(t), Hmm4({{back}})) << "byte " << b;
  }
}

TEST(Hmm4FormatTest, ReadsRowsWithTheirCellCounts) {
  // The third row has no cells: the grid takes the widest row's 5 columns, RowCellCounts keeps 3,
  // 5 and 0, and cells past a row's own count read as empty.
  const Table t = Read(Hmm4({{"a", "b", "c"}, {"1", "2", "3", "4", "5"}, {}}));
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.ColCount(), 5);
  EXPECT_EQ(t.FixedRows(), 0);
  EXPECT_EQ(t.RowCellCounts(), (std::vector<std::uint16_t>{3, 5, 0}));
  EXPECT_EQ(t.Cell(4, 1), "5");
  EXPECT_EQ(t.Cell(3, 0), "");

  // A file of zero rows still gives a 1 by 1 table.
  const Table empty = Read(Hmm4({}));
  EXPECT_EQ(empty.RowCount(), 1);
  EXPECT_EQ(empty.ColCount(), 1);
}

TEST(Hmm4FormatTest, WritesEachRowWithItsOwnCellCount) {
  Table t = Read(Hmm4({{"a", "b", "c"}, {"1", "2", "3", "4", "5"}, {}}));
  // In these cases a row is written with its own count (3) but no more than ColCount, and a count
  // of 0 is written full width; after RemoveColumn the 5-cell row and the empty row both shrink to
  // 4.
  EXPECT_EQ(Write(t), Hmm4({{"a", "b", "c"}, {"1", "2", "3", "4", "5"}, {"", "", "", "", ""}}));
  t.RemoveColumn();
  EXPECT_EQ(Write(t), Hmm4({{"a", "b", "c"}, {"1", "2", "3", "4"}, {"", "", "", ""}}));
}

TEST(Hmm4FormatTest, WritesWhatItReads) {
  std::string high;
  for (int b = 1; b < 256; ++b)
    if (b != 0x1D) high.push_back(static_cast<char>(b));
  const std::vector<std::vector<std::vector<std::string>>> tables = {
      {{"Name", "Text"}, {"x", "line one\nline two"}},
      {{high}, {"", "", high, ""}, {"\r\n"}},
      {{std::string(65535, 'w')}},
  };
  for (const auto& rows : tables) EXPECT_EQ(Write(Read(Hmm4(rows))), Hmm4(rows));
}

TEST(Hmm4FormatTest, CrLfInACellBecomesARowEndAsText) {
  // The cell keeps CR and turns LF into the marker; saved as text the marker becomes LF again, so
  // the cell's CR LF reads like a row end ahead of the real one.
  const Table t = Read(Hmm4({{"\r\n"}}));
  EXPECT_EQ(t.Cell(0, 0), std::string("\r") + versat::CellLineBreak);
  EXPECT_EQ(Text(versat::SaveAsExecute(t)), "\r\n\r\n");
}

TEST(Hmm4FormatTest, RefusesDamagedAndHostileFiles) {
  const auto good = Hmm4({{"ab", "cd"}, {"ef"}});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
  };
  std::vector<Case> cases = {
      {"no row count", {1, 0}},
      {"negative row count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
      {"two billion rows", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}},
      {"65535 cells in a tiny row", {1, 0, 0, 0, 0xFF, 0xFF, 0, 0}},
      {"cell longer than the file", {1, 0, 0, 0, 1, 0, 0xFF, 0xFF, 'a'}},
      {"binary head of a short file", {0x05, 0, 0, 0, 0x03, 0, 0x04, 0}},
  };
  // Every prefix of a good file from 4 bytes up to one byte short must be refused.
  for (std::size_t cut = 4; cut < good.size(); ++cut)
    cases.push_back({"truncated", {good.begin(), good.begin() + static_cast<long>(cut)}});
  for (const auto& c : cases) {
    const auto result = LoadHMMIVTxtFile(c.data);
    EXPECT_FALSE(result.table.has_value()) << c.what << " " << c.data.size();
    EXPECT_FALSE(result.error.empty()) << c.what;
  }
}

TEST(Hmm4FormatTest, RefusesWhatItsCountsCannotHold) {
  Table wide;
  wide.SetRowCount(1);
  // 65536 columns is one more than a row's 16-bit cell count can hold; the error text names the
  // limit.
  wide.SetColCount(65536);
  const auto too_wide = SaveHMMIVTxtFile(wide);
  EXPECT_FALSE(too_wide.bytes.has_value());
  EXPECT_NE(too_wide.error.find("65535"), std::string::npos);

  wide.SetColCount(65535);
  EXPECT_TRUE(SaveHMMIVTxtFile(wide).bytes.has_value());

  Table longcell;
  // A 65536-byte cell is refused likewise, while a 65535-byte cell round-trips above.
  longcell.SetCell(0, 0, std::string(65536, 'x'));
  EXPECT_FALSE(SaveHMMIVTxtFile(longcell).bytes.has_value());
}

}  // namespace
