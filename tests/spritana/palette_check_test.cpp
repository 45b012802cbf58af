#include "spritana/frame/palette_check.h"

#include <gtest/gtest.h>

namespace {

using spritana::Palette;

// A palette whose bytes sum to sum.
Palette WithSum(std::uint32_t sum) {
  Palette p{};
  for (auto& b : p) {
    const std::uint32_t take = std::min<std::uint32_t>(sum, 255);
    b = static_cast<std::uint8_t>(take);
    sum -= take;
  }
  return p;
}

constexpr std::uint32_t kS0 = 50000;

struct PaletteCase {
  const char* name;
  std::vector<std::optional<Palette>> lines;
  std::vector<std::size_t> reported;
};

class PaletteCheckTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteCheckTest, ReportsTheLinesThatDiffer) {
  const auto mismatches = spritana::CheckPalettes(GetParam().lines);
  std::vector<std::size_t> lines;
  for (const auto& m : mismatches) {
    lines.push_back(m.line);
    EXPECT_EQ(m.message, "Wrong palette in " + std::to_string(m.line) + " Frame");
  }
  EXPECT_EQ(lines, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PaletteCheckTest,
    testing::Values(PaletteCase{"WithinTolerance", {WithSum(kS0), WithSum(kS0 + 1024)}, {}},
                    PaletteCase{"BelowWithinTolerance", {WithSum(kS0), WithSum(kS0 - 1024)}, {}},
                    PaletteCase{"JustBeyond", {WithSum(kS0), WithSum(kS0 + 1025)}, {2}},
                    PaletteCase{"BelowJustBeyond", {WithSum(kS0), WithSum(kS0 - 1025)}, {2}},
                    PaletteCase{"SeparatorCounts", {WithSum(kS0), std::nullopt, WithSum(0)}, {3}},
                    PaletteCase{"Several",
                                {WithSum(kS0), WithSum(1), WithSum(kS0), std::nullopt, WithSum(9)},
                                {2, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteCheckTest, SumsEveryByte) {
  Palette p{};
  p.fill(255);
  EXPECT_EQ(spritana::PaletteSum(p), 255u * 1024u);
  EXPECT_STREQ(spritana::kPaletteCheckCaption, "Atantion!");
}

}  // namespace
