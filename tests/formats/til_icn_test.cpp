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

// A number below 1 is the first tile and one beyond the count the last, as the viewer's
// bar asks for them; tiles the entry does not hold whole are refused.
TEST(TilTest, NumbersAreClampedAndTilesPastTheEntryRefused) {
  const Bytes three = fixtures::TilEntry(3, 1, 1, {5, 6, 7});
  const Bytes two_tiles_of_three = fixtures::TilEntry(3, 4, 4, Bytes(2 * 16, 1));
  struct Case {
    const char* what;
    Bytes entry;
    std::uint32_t p;
    std::uint32_t count;
    const char* message;
    std::uint32_t number;  // the tile drawn
    Bytes pixels;
  } cases[] = {
      {"short header", Bytes{3, 0, 4, 0}, 1, 0, formats::kTilShort, 0, {}},
      {"no tiles", fixtures::TilEntry(0, 1, 1, {}), 1, 0, formats::kTilNoSuchTile, 0, {}},
      {"tiles without pixels",
       fixtures::TilEntry(65535, 0, 9, {}),
       1,
       65535,
       formats::kTilNoSuchTile,
       0,
       {}},
      {"number 0", three, 0, 3, "", 1, {5}},
      {"number past the count", three, 9, 3, "", 3, {7}},
      {"tile past the entry", two_tiles_of_three, 3, 3, formats::kTilTilePastEnd, 0, {}},
      {"past the count and the entry", two_tiles_of_three, 4, 3, formats::kTilTilePastEnd, 0, {}},
      {"sizes far past the entry",
       fixtures::TilEntry(65535, 65535, 65535, {}),
       65535,
       65535,
       formats::kTilTilePastEnd,
       0,
       {}},
  };
  for (const auto& c : cases) {
    const auto tile = formats::DecodeTilTile(c.entry, c.p);
    EXPECT_EQ(tile.message, c.message) << c.what;
    EXPECT_EQ(tile.count, c.count) << c.what;
    EXPECT_EQ(tile.number, c.number) << c.what;
    EXPECT_EQ(tile.pixels, c.pixels) << c.what;
    EXPECT_EQ(formats::TilTileToBmp(c.entry, c.p, TestPalette()).picture.message, c.message)
        << c.what;
  }
}

enum class Codes { kHMMI, kHMMII, kHMMIIMonochrome };

struct DecodeCase {
  const char* what;
  Codes codes_of;
  std::uint32_t width, height;
  Bytes codes;
  Bytes canvas;  // top row first
};

TEST(IcnDecodeTest, RowCodesOfBothGenerations) {
  using C = Codes;
  const DecodeCase cases[] = {
      {"skip then copy", C::kHMMI, 5, 1, {130, 3, 7, 8, 9, 0}, {0, 0, 7, 8, 9}},
      {"every row of generation I", C::kHMMI, 1, 2, {1, 3, 0, 1, 4, 0}, {3, 4}},
      {"a row longer than the sprite",
       C::kHMMI,
       2,
       2,
       {5, 1, 2, 3, 4, 5, 0, 1, 6, 0},
       {1, 2, 6, 0}},
      {"codes that end early", C::kHMMI, 2, 2, {2, 7}, {7, 0, 0, 0}},
      {"a long skip", C::kHMMI, 3, 1, {255, 255, 1, 9, 0}, {0, 0, 0}},

      {"0 ends the row", C::kHMMII, 3, 2, {1, 4, 0, 1, 6, 0}, {4, 0, 0, 6, 0, 0}},
      {"copied indices, an index 0 among them",
       C::kHMMII,
       4,
       2,
       {3, 4, 0, 5, 0, 1, 6, 0},
       {4, 0, 5, 0, 6, 0, 0, 0}},
      {"128 ends the sprite",
       C::kHMMII,
       2,
       3,
       {1, 7, 0, 128, 1, 9, 0, 1, 9, 0},
       {7, 0, 0, 0, 0, 0}},
      {"skips of n - 128", C::kHMMII, 5, 1, {129, 1, 3, 130, 1, 4, 0}, {0, 3, 0, 0, 4}},
      {"shadow counted by b & 3", C::kHMMII, 5, 1, {192, 0x42, 1, 5, 0}, {0, 0, 5, 0, 0}},
      {"transparent counted by b & 3", C::kHMMII, 5, 1, {192, 0x03, 1, 5, 0}, {0, 0, 0, 5, 0}},
      {"shadow counted by the byte after b",
       C::kHMMII,
       6,
       1,
       {192, 0x40, 4, 1, 5, 0},
       {0, 0, 0, 0, 5, 0}},
      {"transparent counted by the byte after b",
       C::kHMMII,
       3,
       2,
       {192, 0x00, 1, 1, 5, 0, 1, 6, 0},
       {0, 5, 0, 6, 0, 0}},
      {"counted run", C::kHMMII, 5, 1, {193, 5, 12, 0}, {12, 12, 12, 12, 12}},
      {"n - 192 pixels of one index", C::kHMMII, 4, 1, {196, 9, 0}, {9, 9, 9, 9}},
      {"the last row is drawn", C::kHMMII, 1, 3, {1, 3, 0, 1, 4, 0, 1, 5, 0}, {3, 4, 5}},
      {"a run past the row", C::kHMMII, 2, 3, {255, 8, 0, 1, 3, 0}, {8, 8, 3, 0, 0, 0}},
      {"a count with its index missing", C::kHMMII, 2, 2, {193, 2}, {0, 0, 0, 0}},
      {"a shadow run without its count", C::kHMMII, 2, 1, {1, 2, 192, 0x40}, {2, 0}},

      {"monochrome: black runs and skips",
       C::kHMMIIMonochrome,
       5,
       2,
       {2, 130, 1, 0, 129, 1, 0},
       {1, 1, 0, 0, 1, 0, 1, 0, 0, 0}},
      {"monochrome: 128 ends the sprite",
       C::kHMMIIMonochrome,
       2,
       2,
       {1, 0, 128, 2, 0},
       {1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Bytes canvas(std::size_t{c.width} * c.height, 0);
    switch (c.codes_of) {
      case C::kHMMI:
        formats::DecodeIcnHMMI(c.codes, c.width, c.height, canvas);
        break;
      case C::kHMMII:
        formats::DecodeIcnHMMII(c.codes, c.width, c.height, canvas);
        break;
      case C::kHMMIIMonochrome:
        formats::DecodeIcnHMMIIMonochrome(c.codes, c.width, c.height, canvas);
        break;
    }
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

// A generation II sprite is read from its own bytes alone: from its data offset to the next
// sprite's, the last one's to the set's total size. The header type picks the codes.
TEST(IcnTest, GenerationIISpritesReadOnlyTheirOwnBytes) {
  const Bytes next_sprite = {1, 9, 0, 1, 9, 0};
  Bytes trailing = fixtures::IcnEntry({{2, 2, {1, 7, 0}}}, true);
  trailing.insert(trailing.end(), next_sprite.begin(), next_sprite.end());
  struct Case {
    const char* what;
    Bytes entry;
    std::uint32_t p;
    Bytes pixels;
  } cases[] = {
      {"ended by 128 before the next sprite's bytes",
       fixtures::IcnEntry({{2, 2, {1, 7, 0, 128}}, {2, 2, next_sprite}}, true),
       1,
       {7, 0, 0, 0}},
      {"rows missing before the next sprite's bytes",
       fixtures::IcnEntry({{2, 2, {1, 7, 0}}, {2, 2, next_sprite}}, true),
       1,
       {7, 0, 0, 0}},
      // Headers 26 bytes, so the codes start at data offset 26; header 1 points to the codes
      // written second, header 2 to those written first.
      {"the sprites' data in another order than their headers",
       fixtures::IcnEntry({{2, 2, {1, 7, 0}, 29}, {2, 2, next_sprite, 26}}, true),
       2,
       {7, 0, 0, 0}},
      {"bytes past the set's total size", trailing, 1, {7, 0, 0, 0}},
      {"a one-row sprite", fixtures::IcnEntry({{3, 1, {195, 4, 0}}}, true), 1, {4, 4, 4}},
      {"a monochrome sprite",
       fixtures::IcnEntry({{3, 2, {2, 0, 129, 1, 0, 128}, {}, 0x20}, {1, 1, {1, 9, 0}}}, true),
       1,
       {1, 1, 0, 0, 1, 0}},
      {"the type's other bits",
       fixtures::IcnEntry({{2, 1, {2, 4, 5, 0}, {}, 0xDF}}, true),
       1,
       {4, 5}},
  };
  // Sprite data longer than 600,003 bytes is read to its end.
  Bytes long_rows;
  for (int row = 0; row < 65535; ++row) {
    for (int x = 0; x < 10; ++x) long_rows.insert(long_rows.end(), {1, 5});
    long_rows.push_back(0);
  }
  ASSERT_GT(long_rows.size(), 600003u);
  const Bytes long_sprite = fixtures::IcnEntry({{10, 65535, long_rows}}, true);
  const auto tall = formats::DecodeIcnSprite(long_sprite, AggGeneration::kHMMII, 1);
  ASSERT_TRUE(tall.ok()) << tall.message;
  EXPECT_EQ(tall.pixels, Bytes(10 * 65535, 5));
  for (const auto& c : cases) {
    const auto sprite = formats::DecodeIcnSprite(c.entry, AggGeneration::kHMMII, c.p);
    ASSERT_TRUE(sprite.ok()) << c.what << ": " << sprite.message;
    EXPECT_EQ(sprite.pixels, c.pixels) << c.what;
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

TEST(IcnTest, NumbersAreClampedAndDamagedSetsRefused) {
  const Bytes two = fixtures::IcnEntry({{1, 1, {1, 3, 0}}, {1, 1, {1, 4, 0}}}, false);
  struct Case {
    const char* what;
    Bytes entry;
    std::uint32_t p;
    std::uint32_t count;
    const char* message;
    std::uint32_t number;
  } cases[] = {
      {"number 0", two, 0, 2, "", 1},
      {"number past the count", two, 7, 2, "", 2},
      {"short header", Bytes{1, 0, 0}, 1, 0, formats::kIcnShort, 0},
      {"no sprites", fixtures::IcnEntry({}, false), 1, 0, formats::kIcnNoSuchSprite, 0},
      {"headers past the end", fixtures::IcnEntry({{2, 2, {0}}}, false, 5), 1, 5,
       formats::kIcnHeadersPastEnd, 0},
      {"data past the end", fixtures::IcnEntry({{2, 2, {0}, 0x7FFFFFF0u}}, false), 1, 1,
       formats::kIcnDataPastEnd, 0},
      // Larger than the canvas of the program this replaces, and drawn all the same.
      {"canvas beyond five million pixels", fixtures::IcnEntry({{2300, 2300, {0}}}, false), 1, 1,
       "", 1},
      {"canvas too large", fixtures::IcnEntry({{65535, 65535, {0}}}, false), 1, 1,
       formats::kIcnTooLarge, 0},
  };
  for (const auto& c : cases) {
    const auto sprite = formats::DecodeIcnSprite(c.entry, AggGeneration::kHMMI, c.p);
    EXPECT_EQ(sprite.message, c.message) << c.what;
    EXPECT_EQ(sprite.count, c.count) << c.what;
    EXPECT_EQ(sprite.number, c.number) << c.what;
  }
  EXPECT_EQ(formats::DecodeIcnSprite(two, AggGeneration::kHMMI, 7).pixels, Bytes{4});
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

    // The bar's position beyond the count shows the last tile.
    tile = formats::TILConvertBMP(archive, p, dir / "last.bmp", 0, 3, palettes);
    ASSERT_TRUE(tile.result.ok()) << tile.result.message;
    EXPECT_EQ(tile.count, 2u);
    EXPECT_EQ(TopDownPixels(fixtures::ReadFile(dir / "last.bmp")), (Bytes{3, 4}));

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
