/*
 * Checks the AGG directory helpers against hand-made bytes: both entry layouts, the 15-byte name
 * records, the generation probe, and palette size and level checks.
 */
#include <gtest/gtest.h>

#include "formats/agg/agg_entry_io.h"
#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_palette.h"

namespace {

using formats::AggGeneration;
using Bytes = std::vector<std::uint8_t>;

TEST(AggEntryTest, BothLayoutsGiveOffsetAndSize) {
  // Fourteen little-endian bytes: a 2-byte key (34 12 is 0x1234), offset 10 00 00 00 (0x10), size
  // 20 03 00 00 (0x320), then four bytes of extra.
  const Bytes one = {0x34, 0x12, 0x10, 0, 0, 0, 0x20, 0x03, 0, 0, 9, 9, 9, 9};
  const auto e1 = formats::ParseAggEntryHMMI(
      std::span<const std::uint8_t, formats::kAggEntryHMMISize>(one.data(), 14));
  EXPECT_EQ(e1.key, 0x1234u);
  EXPECT_EQ(e1.offset, 0x10u);
  EXPECT_EQ(e1.size, 0x320u);
  EXPECT_EQ(e1.extra, 0x09090909u);

  // The 12-byte layout has no extra field and a 4-byte key; a size of FF FF FF FF shows the full
  // 32-bit range comes through.
  const Bytes two = {1, 2, 3, 4, 0x00, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  const auto e2 = formats::ParseAggEntryHMMII(
      std::span<const std::uint8_t, formats::kAggEntryHMMIISize>(two.data(), 12));
  EXPECT_EQ(e2.key, 0x04030201u);
  EXPECT_EQ(e2.offset, 0x200u);
  EXPECT_EQ(e2.size, 0xFFFFFFFFu);
}

// Names are upper-cased and stop at the first zero byte, so later bytes are ignored and a leading
// zero gives an empty name; with no zero, all 15 bytes count.
TEST(AggEntryTest, NamesEndAtTheFirstZeroOrFillTheRecord) {
  struct Case {
    std::string bytes;  // 15 bytes
    std::string name;
  } cases[] = {
      {std::string("kb.pal\0\0\0\0\0\0\0\0\0", 15), "KB.PAL"},
      {std::string("abcdefghijk.icn", 15), "ABCDEFGHIJK.ICN"},
      {std::string("x.82m\0junk\0\0\0\0\0", 15), "X.82M"},
      {std::string("\0nothing\0\0\0\0\0\0\0", 15), ""},
      {std::string("\xE0\xE1.til\0\0\0\0\0\0\0\0\0", 15), "\xE0\xE1.TIL"},  // upper half kept
  };
  for (const auto& c : cases) {
    const auto name = formats::ParseAggName(std::span<const std::uint8_t, 15>(
        reinterpret_cast<const std::uint8_t*>(c.bytes.data()), 15));
    EXPECT_EQ(formats::AggRecordName(name), c.name);
  }
}

// Values from 0x01000000 to 0x7FFFFFFF mean generation II; zero, smaller positive values and the
// negative values tested mean generation I.
TEST(AggEntryTest, GenerationIsToldByTheValueAtOffsetFour) {
  struct Case {
    std::int32_t value;
    AggGeneration generation;
  } cases[] = {
      {0, AggGeneration::kHMMI},
      {4 + 3 * 14, AggGeneration::kHMMI},
      {0x00FFFFFF, AggGeneration::kHMMI},
      {0x01000000, AggGeneration::kHMMII},
      {0x7FFFFFFF, AggGeneration::kHMMII},
      {static_cast<std::int32_t>(0x80000000u), AggGeneration::kHMMI},
      {-1, AggGeneration::kHMMI},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formats::AggGenerationFromProbe(c.value), c.generation) << c.value;
}

TEST(AggEntryTest, PalettesAreSevenHundredSixtyEightLevelsUpToSixtyThree) {
  Bytes good(768, 63);
  EXPECT_TRUE(formats::ParseAggPalette(good));
  Bytes high = good;
  high[500] = 64;
  EXPECT_FALSE(formats::ParseAggPalette(high));
  EXPECT_FALSE(formats::ParseAggPalette(Bytes(767, 0)));
  EXPECT_FALSE(formats::ParseAggPalette(Bytes(769, 0)));

  formats::AggPalettes palettes;
  palettes.hmmii = *formats::ParseAggPalette(good);
  EXPECT_EQ(palettes.For(AggGeneration::kHMMI), nullptr);
  ASSERT_NE(palettes.For(AggGeneration::kHMMII), nullptr);
  EXPECT_EQ((*palettes.For(AggGeneration::kHMMII))[767], 63);
}

}  // namespace
