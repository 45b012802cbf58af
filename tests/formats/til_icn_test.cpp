#include <gtest/gtest.h>

#include "agg_fixture.h"
#include "fake_view.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/icn.h"
#include "formats/agg/icn_decode.h"
#include "formats/agg/til.h"
#include "formats/archive_opening.h"
#include "support/lod_fixture.h"

namespace {

using formats::AggGeneration;
using Bytes = std::vector<std::uint8_t>;

formats::AggPalette TestPalette() {
  return *formats::ParseAggPalette(fixtures::TestAggPalette());
}

// The pixels of an 8-bit BMP file image, top row first, without padding.
Bytes TopDownPixels(const Bytes& bmp) {
  const std::uint32_t w = common::GetU32(&bmp[18]);
  const std::uint32_t h = common::GetU32(&bmp[22]);
  const std::size_t stride = (w + 3) / 4 * 4;
  Bytes out;
  for (std::uint32_t m = 0; m < h; ++m) {
    const std::uint8_t* row = &bmp[1078 + (h - 1 - m) * stride];
    out.insert(out.end(), row, row + w);
  }
  return out;
}

TEST(TilTest, TileNumberPicksItsBytesAndTheCountComesBack) {
  Bytes pixels(3 * 32 * 32);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i / 7);
  const Bytes entry = fixtures::TilEntry(3, 32, 32, pixels);
  const auto tile = formats::TilTileToBmp(entry, 2, TestPalette());
  ASSERT_TRUE(tile.picture.ok()) << tile.picture.message;
  EXPECT_EQ(tile.count, 3u);
  EXPECT_EQ(tile.picture.bytes.size(), 1078u + 32 * 32);   // width 32: no padding
  EXPECT_EQ(common::GetU32(&tile.picture.bytes[34]), 0u);  // image size
  EXPECT_EQ(TopDownPixels(tile.picture.bytes),
            Bytes(entry.begin() + 6 + 1024, entry.begin() + 6 + 2048));

  const auto narrow =
      formats::TilTileToBmp(fixtures::TilEntry(1, 30, 2, Bytes(60, 9)), 1, TestPalette());
  ASSERT_TRUE(narrow.picture.ok());
  EXPECT_EQ(narrow.picture.bytes.size(), 1078u + 32 * 2);  // width 30: two zero bytes a row
}

TEST(TilTest, TilesOutsideTheSetOrTheEntryAreRefused) {
  const Bytes two_tiles_of_three = fixtures::TilEntry(3, 4, 4, Bytes(2 * 16, 1));
  struct Case {
    Bytes entry;
    std::uint32_t p;
    std::uint32_t count;
    const char* message;
  } cases[] = {
      {Bytes{3, 0, 4, 0}, 1, 0, formats::kTilShort},
      {two_tiles_of_three, 0, 3, formats::kTilNoSuchTile},
      {two_tiles_of_three, 4, 3, formats::kTilNoSuchTile},
      {two_tiles_of_three, 3, 3, formats::kTilTilePastEnd},
      {fixtures::TilEntry(65535, 65535, 65535, {}), 65535, 65535, formats::kTilTilePastEnd},
  };
  for (const auto& c : cases) {
    const auto tile = formats::TilTileToBmp(c.entry, c.p, TestPalette());
    EXPECT_EQ(tile.picture.message, c.message) << c.p;
    EXPECT_EQ(tile.count, c.count) << c.p;
  }
  EXPECT_TRUE(formats::TilTileToBmp(two_tiles_of_three, 2, TestPalette()).picture.ok());
}

struct DecodeCase {
  const char* what;
  AggGeneration generation;
  std::uint32_t width, height;
  Bytes codes;
  Bytes canvas;  // top row first
};

TEST(IcnDecodeTest, RowCodesOfBothGenerations) {
  using G = AggGeneration;
  const DecodeCase cases[] = {
      {"skip then copy", G::kHMMI, 5, 1, {130, 3, 7, 8, 9, 0}, {0, 0, 7, 8, 9}},
      {"every row of generation I", G::kHMMI, 1, 2, {1, 3, 0, 1, 4, 0}, {3, 4}},
      {"a row longer than the sprite",
       G::kHMMI,
       2,
       2,
       {5, 1, 2, 3, 4, 5, 0, 1, 6, 0},
       {1, 2, 6, 0}},
      {"codes that end early", G::kHMMI, 2, 2, {2, 7}, {7, 0, 0, 0}},
      {"a long skip", G::kHMMI, 3, 1, {255, 255, 1, 9, 0}, {0, 0, 0}},
      {"n pixels of one index", G::kHMMII, 4, 2, {196, 9, 0}, {9, 9, 9, 9, 0, 0, 0, 0}},
      {"counted run", G::kHMMII, 5, 2, {193, 5, 12, 0}, {12, 12, 12, 12, 12, 0, 0, 0, 0, 0}},
      {"an index 0 ends the row", G::kHMMII, 3, 3, {3, 4, 0, 1, 6, 0}, {4, 0, 0, 6, 0, 0, 0, 0, 0}},
      {"zero runs without a skip",
       G::kHMMII,
       4,
       2,
       {192, 99, 192, 98, 1, 5, 0},
       {0, 0, 5, 0, 0, 0, 0, 0}},
      {"zero runs after a skip take a count",
       G::kHMMII,
       6,
       2,
       {129, 192, 77, 3, 1, 5, 0},
       {0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"the last row stays 0", G::kHMMII, 4, 1, {196, 9, 0}, {0, 0, 0, 0}},
      {"a run past the row", G::kHMMII, 2, 3, {255, 8, 0, 1, 3, 0}, {8, 8, 3, 0, 0, 0}},
      {"a count with its index missing", G::kHMMII, 2, 2, {193, 2}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Bytes canvas(std::size_t{c.width} * c.height, 0);
    if (c.generation == G::kHMMII)
      formats::DecodeIcnHMMII(c.codes, c.width, c.height, canvas);
    else
      formats::DecodeIcnHMMI(c.codes, c.width, c.height, canvas);
    EXPECT_EQ(canvas, c.canvas) << c.what;
  }
}

TEST(IcnTest, SpritePicksItsHeaderAndData) {
  for (bool hmmii : {false, true}) {
    const auto generation = hmmii ? AggGeneration::kHMMII : AggGeneration::kHMMI;
    const Bytes entry =
        fixtures::IcnEntry({{2, 2, {1, 5, 0, 1, 6, 0}}, {30, 2, {2, 7, 8, 0, 0}}}, hmmii);
    const auto sprite = formats::IcnSpriteToBmp(entry, generation, 2, TestPalette());
    ASSERT_TRUE(sprite.picture.ok()) << sprite.picture.message;
    EXPECT_EQ(sprite.count, 2u);
    EXPECT_EQ(sprite.picture.bytes.size(), 1078u + 32 * 2);    // width 30: two zero bytes a row
    EXPECT_EQ(common::GetU32(&sprite.picture.bytes[34]), 0u);  // image size
    Bytes want(60, 0);
    want[0] = 7;
    want[1] = 8;
    EXPECT_EQ(TopDownPixels(sprite.picture.bytes), want) << hmmii;
  }
}

// More than 255 sprites: every header is read, not just the count's low 8 bits' worth.
TEST(IcnTest, LargeSetsReadEveryHeader) {
  std::vector<fixtures::IcnFixtureSprite> sprites;
  for (int i = 0; i < 300; ++i)
    sprites.push_back({1, 2, {1, static_cast<std::uint8_t>(i % 250 + 1), 0}});
  const Bytes entry = fixtures::IcnEntry(sprites, /*hmmii=*/true);
  const auto sprite = formats::IcnSpriteToBmp(entry, AggGeneration::kHMMII, 300, TestPalette());
  ASSERT_TRUE(sprite.picture.ok()) << sprite.picture.message;
  EXPECT_EQ(sprite.count, 300u);
  EXPECT_EQ(TopDownPixels(sprite.picture.bytes), (Bytes{50, 0}));
}

TEST(IcnTest, DamagedSetsAreRefused) {
  const Bytes good = fixtures::IcnEntry({{2, 2, {0, 0}}}, false);
  struct Case {
    const char* what;
    Bytes entry;
    std::uint32_t p;
    std::uint32_t count;
    const char* message;
  } cases[] = {
      {"short header", Bytes{1, 0, 0}, 1, 0, formats::kIcnShort},
      {"headers past the end", fixtures::IcnEntry({{2, 2, {0}}}, false, 5), 1, 5,
       formats::kIcnHeadersPastEnd},
      {"number 0", good, 0, 1, formats::kIcnNoSuchSprite},
      {"number past the count", good, 2, 1, formats::kIcnNoSuchSprite},
      {"data past the end", fixtures::IcnEntry({{2, 2, {0}, 0x7FFFFFF0u}}, false), 1, 1,
       formats::kIcnDataPastEnd},
      {"canvas too large", fixtures::IcnEntry({{65535, 65535, {0}}}, false), 1, 1,
       formats::kIcnTooLarge},
  };
  for (const auto& c : cases) {
    const auto sprite = formats::IcnSpriteToBmp(c.entry, AggGeneration::kHMMI, c.p, TestPalette());
    EXPECT_EQ(sprite.picture.message, c.message) << c.what;
    EXPECT_EQ(sprite.count, c.count) << c.what;
  }
  // Data that starts right at the end of the entry is an empty sprite.
  const auto empty = formats::IcnSpriteToBmp(fixtures::IcnEntry({{1, 1, {}}}, false),
                                             AggGeneration::kHMMI, 1, TestPalette());
  EXPECT_TRUE(empty.picture.ok());
}

class TilIcnFileTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  formats::AggPalettes palettes;
};

// Tiles are coloured with the generation II palette in archives of both generations, sprites
// with the palette of the archive's own generation; the item count comes back even when
// nothing could be written.
TEST_F(TilIcnFileTest, TilesTakeTheGenerationIIPaletteAndSpritesTheArchivesOwn) {
  formats::AggPalette first = TestPalette();
  first[0] = 17;
  formats::AggPalette second = TestPalette();
  second[0] = 29;
  for (bool hmmii : {false, true}) {
    fixtures::AggFixtureOptions options;
    options.hmmii = hmmii;
    options.data_start = 0x300;
    const auto p = dir / "set.agg";
    fixtures::WriteFile(
        p, fixtures::BuildAgg({{"ground.til", fixtures::TilEntry(2, 2, 1, {1, 2, 3, 4})},
                               {"hero.icn", fixtures::IcnEntry({{1, 2, {1, 9, 0, 0}}}, hmmii)}},
                              options));
    ASSERT_TRUE(formats::Opens(archive, view, p, {}));
    ASSERT_EQ(archive.kind,
              hmmii ? formats::ArchiveKind::akAggHMMII : formats::ArchiveKind::akAggHMMI);

    // The generation I palette alone does not colour a tile, whatever the archive.
    palettes = {};
    palettes.hmmi = first;
    const auto bmp = dir / "tile.bmp";
    auto tile = formats::TILConvertBMP(archive, p, bmp, 0, 2, palettes);
    EXPECT_EQ(tile.result.message, formats::kAggNoPalette);
    EXPECT_EQ(tile.count, 2u);
    EXPECT_FALSE(std::filesystem::exists(bmp));

    palettes.hmmii = second;
    tile = formats::TILConvertBMP(archive, p, bmp, 0, 2, palettes);
    ASSERT_TRUE(tile.result.ok()) << tile.result.message;
    Bytes written = fixtures::ReadFile(bmp);
    EXPECT_EQ(TopDownPixels(written), (Bytes{3, 4}));
    EXPECT_EQ(written[54 + 2], 29 * 4) << "generation II: " << hmmii;

    tile = formats::TILConvertBMP(archive, p, dir / "none.bmp", 0, 3, palettes);
    EXPECT_EQ(tile.result.message, formats::kTilNoSuchTile);
    EXPECT_EQ(tile.count, 2u);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.bmp"));

    const auto temp = dir / formats::kIcnPreviewFile;
    auto sprite = formats::ConvICNDump2BMP(archive, p, temp, 1, 1, palettes);
    ASSERT_TRUE(sprite.result.ok()) << sprite.result.message;
    EXPECT_EQ(sprite.count, 1u);
    written = fixtures::ReadFile(temp);
    EXPECT_EQ(TopDownPixels(written), (Bytes{9, 0}));
    EXPECT_EQ(written[54 + 2], (hmmii ? 29 : 17) * 4) << "generation II: " << hmmii;
    std::filesystem::remove(temp);
    std::filesystem::remove(bmp);
  }
}

}  // namespace
