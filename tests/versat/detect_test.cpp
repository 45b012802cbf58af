#include "versat/detect.h"

#include <gtest/gtest.h>

#include "table_bytes.h"

using versat::Detect;
using versat::TableFormat;
using versat_test::Bytes;

namespace {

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

}  // namespace
