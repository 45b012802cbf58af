/*
 * Checks that palettes are compared by their byte sums. Lists built to chosen sums must report
 * exactly the 1-based lines whose sum differs by more than 1024 from the first line's. A list of
 * frame files read through a lookup function must do the same with the palettes stored in those
 * files, and the messages must follow one fixed wording.
 */
#include "spritana/frame/palette_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "frame_fixture.h"
#include "spritana/assemble/def_assembly.h"
#include "spritana/assemble/list_palette_check.h"

namespace {

using spritana::Palette;

// A palette whose bytes sum to sum.
Palette WithSum(std::uint32_t sum) {
  // Fills bytes from the front with 255 until sum runs out: WithSum(50000) gives 196 bytes of 255
  // (49980), then one byte of 20, then zeros.
  Palette p{};
  for (auto& b : p) {
    const std::uint32_t take = std::min<std::uint32_t>(sum, 255);
    b = static_cast<std::uint8_t>(take);
    sum -= take;
  }
  return p;
}

constexpr std::uint32_t kS0 = 50000;

// lines holds std::nullopt for a separator, which still takes a line number; reported lists
// 1-based line numbers.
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

// A small frame file whose palette bytes sum to sum.
common::Bytes FrameWithPaletteSum(std::uint32_t sum) {
  // Byte 54 is where the palette starts, after the 14-byte BMP file header and the 40-byte info
  // header.
  common::Bytes bmp = spritana_fixtures::FrameBmp(4, 4, common::Bytes(16, 1));
  const Palette palette = WithSum(sum);
  std::memcpy(bmp.data() + 54, palette.data(), palette.size());
  return bmp;
}

TEST(ListPaletteCheckTest, ReadsEveryFrameOfTheListAndSkipsSeparators) {
  const std::map<std::string, common::Bytes> files{{"a.bmp", FrameWithPaletteSum(kS0)},
                                                   {"near.bmp", FrameWithPaletteSum(kS0 + 1024)},
                                                   {"far.bmp", FrameWithPaletteSum(kS0 + 1025)},
                                                   {"text.bmp", {'B', 'M', 1, 2}}};
  const spritana::FrameReader read = [&](const std::string& path) -> std::optional<common::Bytes> {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  const std::vector<std::string> lines{
      "a.bmp", "near.bmp", spritana::SeparatorLine(), "far.bmp", "gone.bmp", "text.bmp", "far.bmp"};
  const auto mismatches = spritana::CheckListPalettes(lines, read);
  std::vector<std::string> messages;
  for (const auto& m : mismatches) messages.push_back(m.message);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Wrong palette in 4 Frame", "Wrong palette in 7 Frame"}));
}

// 255 × 1024 = 261120 does not fit in 16 bits, so this also checks that the sum does not wrap.
TEST(PaletteCheckTest, SumsEveryByte) {
  Palette p{};
  p.fill(255);
  EXPECT_EQ(spritana::PaletteSum(p), 255u * 1024u);
  EXPECT_STREQ(spritana::kPaletteCheckCaption, "Atantion!");
}

}  // namespace
