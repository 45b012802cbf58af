/*
 * Checks how Detect tells a binary HMMIV table from an HMMIII text table. If the first eight bytes
 * hold a row count, a cell count and a first length within limits, the data reads as binary. Past
 * those limits, or under eight bytes, it reads as binary only when that structure fills the file
 * exactly. Big tables saved in each format are then detected and read back cell for cell.
 */
#include "versat/detect.h"

#include <gtest/gtest.h>

#include "table_bytes.h"
#include "versat/hmm3_format.h"
#include "versat/hmm4_format.h"

using versat::Detect;
using versat::Table;
using versat::TableFormat;
using versat_test::Bytes;

namespace {

// Lays out the first eight bytes little-endian: a 32-bit row count, then a 16-bit cell count and a
// 16-bit length, so Head(2000, 0, 0) begins with D0 07 00 00.
std::vector<std::uint8_t> Head(std::uint32_t rows, std::uint16_t cells, std::uint16_t length) {
  return {static_cast<std::uint8_t>(rows),       static_cast<std::uint8_t>(rows >> 8),
          static_cast<std::uint8_t>(rows >> 16), static_cast<std::uint8_t>(rows >> 24),
          static_cast<std::uint8_t>(cells),      static_cast<std::uint8_t>(cells >> 8),
          static_cast<std::uint8_t>(length),     static_cast<std::uint8_t>(length >> 8)};
}

TEST(DetectTest, TellsTheFormatsApartByTheirFirstBytes) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    TableFormat expected;
  };
  // The limits are 2000 rows, 1000 cells and 1000 bytes: a head at a limit is still binary, and
  // one more on any of the three reads as text.
  const Case cases[] = {
      {"binary head", {0x05, 0, 0, 0, 0x03, 0, 0x04, 0}, TableFormat::kHmm4},
      {"text", Bytes("Name\tClass\r\n"), TableFormat::kHmm3},
      {"2000 rows", Head(2000, 0, 0), TableFormat::kHmm4},
      {"2001 rows", Head(2001, 0, 0), TableFormat::kHmm3},
      {"1000 cells", Head(1, 1000, 0), TableFormat::kHmm4},
      {"1001 cells", Head(1, 1001, 0), TableFormat::kHmm3},
      {"1000 bytes", Head(1, 1, 1000), TableFormat::kHmm4},
      {"1001 bytes", Head(1, 1, 1001), TableFormat::kHmm3},
      {"all zero", Head(0, 0, 0), TableFormat::kHmm4},
      // Under 8 bytes the structure must fill the file exactly.
      {"empty file", {}, TableFormat::kHmm3},
      {"three zero bytes", {0, 0, 0}, TableFormat::kHmm3},
      {"no rows", {0, 0, 0, 0}, TableFormat::kHmm4},
      {"no rows and a byte more", {0, 0, 0, 0, 0}, TableFormat::kHmm3},
      {"one empty row", {1, 0, 0, 0, 0, 0}, TableFormat::kHmm4},
      {"one row missing its count", {1, 0, 0, 0}, TableFormat::kHmm3},
      {"two rows, one given", {2, 0, 0, 0, 0, 0}, TableFormat::kHmm3},
      {"one cell, length missing", {1, 0, 0, 0, 1, 0}, TableFormat::kHmm3},
      {"short text row", Bytes("a\r\n"), TableFormat::kHmm3},
      {"four letters", Bytes("ab\r\n"), TableFormat::kHmm3},
      {"seven letters", Bytes("abcdefg"), TableFormat::kHmm3},
  };
  for (const auto& c : cases) EXPECT_EQ(Detect(c.data), c.expected) << c.what;
}

// Tables past each of the limits that tell text from a binary table by its first bytes.
struct BigTable {
  const char* what;
  Table table;
};

// Each table goes past one limit, with 2500 rows, 1500 cells in the first row, or a first cell of
// 1501 bytes, so only the exact-fill rule can show the binary form.
std::vector<BigTable> BigTables() {
  std::vector<std::vector<std::string>> many_rows;
  for (int r = 0; r < 2500; ++r)
    many_rows.push_back({"row" + std::to_string(r) + "val0", "row" + std::to_string(r) + "val1"});
  std::vector<std::vector<std::string>> wide_first_row(2);
  for (int c = 0; c < 1500; ++c) wide_first_row[0].push_back("c" + std::to_string(c));
  wide_first_row[1] = {"below"};
  const std::vector<std::vector<std::string>> long_first_cell = {
      {std::string(1500, '\xC0') + "z", "b"}, {"c", "d"}};
  std::vector<BigTable> tables;
  tables.push_back({"2500 rows", Table::FromRows(many_rows, 2)});
  tables.push_back({"1500 cells in the first row", Table::FromRows(wide_first_row, 1500)});
  tables.push_back({"1501 bytes in the first cell", Table::FromRows(long_first_cell, 2)});
  return tables;
}

// Sizes are compared first, so a mismatch stops the check before Cell is called outside the table;
// Cell takes the column before the row.
void ExpectSameCells(const Table& read, const Table& written) {
  ASSERT_EQ(read.RowCount(), written.RowCount());
  ASSERT_EQ(read.ColCount(), written.ColCount());
  for (int r = 0; r < written.RowCount(); ++r)
    for (int c = 0; c < written.ColCount(); ++c)
      ASSERT_EQ(read.Cell(c, r), written.Cell(c, r)) << "column " << c << ", row " << r;
}

TEST(DetectTest, ABinaryTablePastTheLimitsIsKnownByFillingTheFileExactly) {
  for (const auto& big : BigTables()) {
    SCOPED_TRACE(big.what);
    const auto written = versat::SaveHMMIVTxtFile(big.table);
    // Saving can fail with an error text, so the bytes are used only once they exist.
    ASSERT_TRUE(written.bytes) << written.error;
    const auto& bytes = *written.bytes;
    EXPECT_EQ(Detect(bytes), TableFormat::kHmm4);
    // Reading the saved bytes back must give the same cells, not just the right format.
    const auto read = versat::LoadHMMIVTxtFile(bytes);
    ASSERT_TRUE(read.table) << read.error;
    ExpectSameCells(*read.table, big.table);

    // A byte short or a byte over, the structure no longer fills the file: text.
    const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(Detect(shorter), TableFormat::kHmm3);
    auto longer = bytes;
    longer.push_back('\n');
    EXPECT_EQ(Detect(longer), TableFormat::kHmm3);
  }
}

TEST(DetectTest, ATextTablePastTheLimitsStaysText) {
  for (const auto& big : BigTables()) {
    SCOPED_TRACE(big.what);
    // The text form of the same big tables must never pass for binary, and reading it back gives
    // the same cells.
    const auto bytes = versat::SaveAsExecute(big.table);
    EXPECT_EQ(Detect(bytes), TableFormat::kHmm3);
    ExpectSameCells(versat::LoadTxtFilerExecute(bytes), big.table);
  }
}

}  // namespace
