#include <gtest/gtest.h>

#include "agg_fixture.h"
#include "fake_view.h"
#include "formats/agg/agg_builtin_palette.h"
#include "formats/agg/agg_extraction.h"
#include "formats/agg/agg_item_image.h"
#include "formats/agg/agg_palette_source.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/icn.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "support/lod_fixture.h"

namespace {

using formats::AggGeneration;
using Bytes = std::vector<std::uint8_t>;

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

// Palette entry i of an 8-bit BMP as red, green, blue.
Bytes BmpColour(const Bytes& bmp, int i) {
  const std::uint8_t* q = &bmp[54 + 4 * i];
  return {q[2], q[1], q[0]};
}

Bytes Colour(const formats::AggPalette& p, int i) {
  return {static_cast<std::uint8_t>(p[3 * i] * 4), static_cast<std::uint8_t>(p[3 * i + 1] * 4),
          static_cast<std::uint8_t>(p[3 * i + 2] * 4)};
}

const Bytes kKnight = {70,  70,  71,  0,   0,   0,   0,   0,   90,  90,  90,  0,   0,   0,   100,
                       100, 100, 100, 110, 111, 112, 113, 114, 115, 120, 120, 120, 120, 120, 120};
const Bytes kMonochrome = {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 1};

class AggExtractionTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;

  void OpenSample(const std::optional<Bytes>& kb_pal) {
    const auto p = dir / "heroes2.agg";
    fixtures::WriteFile(p, fixtures::SampleAggII(kb_pal));
    ASSERT_TRUE(formats::Opens(archive, view, p, {}));
    ASSERT_EQ(archive.kind, formats::ArchiveKind::akAggHMMII);
  }
  std::uint32_t Index(const std::string& name) {
    for (std::uint32_t i = 0; i < archive.FileCount(); ++i)
      if (archive.table[i].name == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }
};

TEST(AggItemFileNameTest, NumbersTakeAtLeastThreeDigits) {
  struct Case {
    const char* name;
    std::uint32_t number, count;
    const char* file;
  } cases[] = {
      {"HERO.ICN", 7, 12, "HERO_007.bmp"},
      {"HERO.ICN", 12, 1000, "HERO_0012.bmp"},
      {"GROUND.TIL", 1, 1, "GROUND_001.bmp"},
      {"ICN", 1, 1, "_001.bmp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formats::AggItemFileName(c.name, c.number, c.count), c.file) << c.name;
}

// Every row of a generation II archive extracts: the picture, every tile and every sprite
// as BMPs in the archive's own palette (tiles too), the sound as a WAV, tile and sprite sets
// and everything else as their bytes.
TEST_F(AggExtractionTest, EveryKindExtractsInTheArchivesOwnColours) {
  const Bytes kb = fixtures::TestAggPalette();
  OpenSample(kb);
  const struct {
    const char* name;
    int code;
  } rows[] = {{"KB.PAL", 9},     {"VIEW.BMP", 4},  {"BUGLE.82M", 5},
              {"GROUND.TIL", 7}, {"HERO.ICN", 22}, {"SMALL.FNT", 11}};
  std::vector<formats::ExtractRow> extract;
  for (const auto& r : rows) extract.push_back({Index(r.name), r.code});
  const auto out = dir / "out";
  const formats::ExtractReport report =
      formats::ExtractRows(archive, extract, out, formats::AggPalettesFor(archive));
  EXPECT_TRUE(report.failures.empty()) << report.failures[0].reason;
  EXPECT_EQ(report.written, 6u);

  const formats::AggPalette palette = *formats::ParseAggPalette(kb);
  const Bytes view_bmp = fixtures::ReadFile(out / "VIEW.bmp");
  EXPECT_EQ(view_bmp.size(), 1078u + 8 * 6);
  EXPECT_EQ(BmpColour(view_bmp, 77), Colour(palette, 77));
  EXPECT_EQ(TopDownPixels(view_bmp)[9], 40 + 16 + 1);
  EXPECT_EQ(fixtures::ReadFile(out / "BUGLE.wav").size(), 1058u);
  EXPECT_EQ(fixtures::ReadFile(out / "KB.PAL"), kb);
  EXPECT_EQ(fixtures::ReadFile(out / "SMALL.FNT"), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(fixtures::ReadFile(out / "GROUND.TIL").size(), 6u + 3 * 16);
  EXPECT_EQ(fixtures::ReadFile(out / "HERO.ICN").size(), archive.table[Index("HERO.ICN")].size);
  for (int t = 0; t < 3; ++t) {
    const Bytes tile = fixtures::ReadFile(out / ("GROUND_00" + std::to_string(t + 1) + ".bmp"));
    ASSERT_EQ(tile.size(), 1078u + 16) << t;
    EXPECT_EQ(TopDownPixels(tile)[0], 60 + 16 * t);
    EXPECT_EQ(BmpColour(tile, 200), Colour(palette, 200));
  }
  const Bytes knight = fixtures::ReadFile(out / "HERO_001.bmp");
  EXPECT_EQ(TopDownPixels(knight), kKnight);
  EXPECT_EQ(BmpColour(knight, 120), Colour(palette, 120));
  EXPECT_EQ(TopDownPixels(fixtures::ReadFile(out / "HERO_002.bmp")), kMonochrome);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 11);
}

// Without KB.PAL the built-in generation II palette colours pictures, tiles and sprites.
TEST_F(AggExtractionTest, WithoutKbPalTheBuiltInPaletteColours) {
  OpenSample(std::nullopt);
  const auto out = dir / "out";
  const formats::ExtractRow rows[] = {{Index("VIEW.BMP"), 4}, {Index("HERO.ICN"), 22}};
  const auto report = formats::ExtractRows(archive, rows, out, formats::AggPalettesFor(archive));
  EXPECT_TRUE(report.failures.empty());
  const formats::AggPalette builtin = formats::BuiltInAggPalette(AggGeneration::kHMMII);
  for (const char* file : {"VIEW.bmp", "HERO_001.bmp"}) {
    const Bytes bmp = fixtures::ReadFile(out / file);
    for (int i : {0, 10, 11, 77, 255}) EXPECT_EQ(BmpColour(bmp, i), Colour(builtin, i)) << file;
  }
}

// A damaged sprite is reported by number; the set's bytes and the other sprites are written.
TEST_F(AggExtractionTest, ADamagedSpriteIsToldAndTheRestWritten) {
  fixtures::AggFixtureOptions options;
  options.hmmii = true;
  const auto p = dir / "damaged.agg";
  fixtures::WriteFile(
      p, fixtures::BuildAgg(
             {{"BAD.ICN",
               fixtures::IcnEntry(
                   {{1, 1, {1, 5, 0}}, {1, 1, {1, 6, 0}, 0x7FFFFFF0u}, {1, 1, {1, 7, 0}}}, true)}},
             options));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  const auto out = dir / "out";
  std::filesystem::create_directories(out);
  const std::string error =
      formats::ExtractAggRow(archive, 0, 22, out, formats::AggPalettesFor(archive));
  EXPECT_EQ(error, std::string("1 sprite of 3 not written; number 2: ") + formats::kIcnDataPastEnd);
  EXPECT_TRUE(std::filesystem::exists(out / "BAD.ICN"));
  EXPECT_TRUE(std::filesystem::exists(out / "BAD_001.bmp"));
  EXPECT_FALSE(std::filesystem::exists(out / "BAD_002.bmp"));
  EXPECT_TRUE(std::filesystem::exists(out / "BAD_003.bmp"));
}

// A sprite set whose sprites would add up to more than 256 MiB of BMPs writes none of them,
// and says so with the size asked for; the set's own bytes are written all the same.
TEST_F(AggExtractionTest, ASpriteSetAskingForTooMuchWritesNoSprites) {
  // Sixteen sprites of 4096 x 4096 sharing one row of codes: each within the per-sprite
  // limit, together 16 x (1078 + 4096 x 4096) bytes.
  std::vector<fixtures::IcnFixtureSprite> sprites(1, {4096, 4096, {0}});
  for (int i = 1; i < 16; ++i) sprites.push_back({4096, 4096, {}, 16u * 12});
  const auto p = dir / "big.agg";
  fixtures::WriteFile(p, fixtures::BuildAgg({{"BIG.ICN", fixtures::IcnEntry(sprites, false)}}));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  const auto out = dir / "out";
  const formats::ExtractRow rows[] = {{0, 22}};
  const auto report = formats::ExtractRows(archive, rows, out, formats::AggPalettesFor(archive));
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].name, "BIG.ICN");
  EXPECT_NE(report.failures[0].reason.find(std::to_string(16 * (1078 + 4096 * 4096))),
            std::string::npos)
      << report.failures[0].reason;
  EXPECT_EQ(fixtures::ReadFile(out / "BIG.ICN").size(), archive.table[0].size);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
}

// Of the endings that share the sprite sets' type code only ".ICN" holds sprites: the others
// are copied unchanged and count as written, whatever their bytes look like.
TEST_F(AggExtractionTest, OnlyIcnEntriesOfTheSpriteCodeAreExpanded) {
  const Bytes attack = {0x0B, 0x30, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // "12299 sprites"
  const Bytes object = fixtures::IcnEntry({{1, 1, {1, 5, 0}}}, true);
  fixtures::AggFixtureOptions options;
  options.hmmii = true;
  const auto p = dir / "objects.agg";
  fixtures::WriteFile(
      p, fixtures::BuildAgg({{"KNIGHT.ATK", attack}, {"TREE.OBJ", object}, {"ROCK.ICN", object}},
                            options));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  const auto out = dir / "out";
  const formats::ExtractRow rows[] = {{0, 22}, {1, 22}, {2, 22}};
  const auto report = formats::ExtractRows(archive, rows, out, formats::AggPalettesFor(archive));
  EXPECT_TRUE(report.failures.empty()) << report.failures[0].reason;
  EXPECT_EQ(report.written, 3u);
  EXPECT_EQ(fixtures::ReadFile(out / "KNIGHT.ATK"), attack);
  EXPECT_EQ(fixtures::ReadFile(out / "TREE.OBJ"), object);
  EXPECT_EQ(fixtures::ReadFile(out / "ROCK.ICN"), object);
  EXPECT_TRUE(std::filesystem::exists(out / "ROCK_001.bmp"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 4);
}

// One picture, tile or sprite per call, as indices with the palette that colours it.
TEST_F(AggExtractionTest, OneItemPerCallWithItsPalette) {
  const Bytes kb = fixtures::TestAggPalette();
  OpenSample(kb);
  const formats::AggPalettes palettes = formats::AggPalettesFor(archive);
  struct Case {
    const char* name;
    int code;
    std::uint32_t number;
    std::uint32_t width, height, count, drawn;
    Bytes first_pixels;  // the first pixels, top row first
    const char* message;
  } cases[] = {
      {"VIEW.BMP", 4, 5, 8, 6, 1, 1, {40, 56, 72}, ""},
      {"GROUND.TIL", 7, 2, 4, 4, 3, 2, {76, 77}, ""},
      {"GROUND.TIL", 7, 9, 4, 4, 3, 3, {92}, ""},
      {"HERO.ICN", 22, 1, 6, 5, 2, 1, kKnight, ""},
      {"HERO.ICN", 22, 0, 6, 5, 2, 1, {70, 70, 71}, ""},
      {"HERO.ICN", 22, 2, 5, 3, 2, 2, kMonochrome, ""},
      {"SMALL.FNT", 11, 1, 0, 0, 0, 0, {}, "The entry holds no pictures."},
  };
  for (const auto& c : cases) {
    const formats::AggItemImage image =
        formats::ReadAggItemImage(archive, Index(c.name), c.code, c.number, palettes);
    EXPECT_EQ(image.item.message, c.message) << c.name;
    EXPECT_EQ(image.item.width, c.width) << c.name;
    EXPECT_EQ(image.item.height, c.height) << c.name;
    EXPECT_EQ(image.item.count, c.count) << c.name;
    EXPECT_EQ(image.item.number, c.drawn) << c.name;
    ASSERT_GE(image.item.pixels.size(), c.first_pixels.size()) << c.name;
    EXPECT_TRUE(std::equal(c.first_pixels.begin(), c.first_pixels.end(), image.item.pixels.begin()))
        << c.name;
    if (image.item.ok()) EXPECT_EQ(image.palette, *palettes.hmmii) << c.name;
  }
}

// Tiles take the generation II palette in a generation I archive; pictures and sprites the
// archive's own generation's.
TEST(AggItemImageTest, TilesTakeTheGenerationIIPalette) {
  formats::AggPalettes palettes{formats::BuiltInAggPalette(AggGeneration::kHMMI),
                                formats::BuiltInAggPalette(AggGeneration::kHMMII)};
  const Bytes tile = fixtures::TilEntry(1, 1, 1, {3});
  const Bytes picture = fixtures::AggPictureEntry(1, 1, {3});
  EXPECT_EQ(formats::DecodeAggItem(tile, formats::AggItemKind::kTileSet, AggGeneration::kHMMI, 1,
                                   palettes)
                .palette,
            *palettes.hmmii);
  EXPECT_EQ(formats::DecodeAggItem(picture, formats::AggItemKind::kPicture, AggGeneration::kHMMI, 1,
                                   palettes)
                .palette,
            *palettes.hmmi);
  palettes.hmmii.reset();
  EXPECT_EQ(formats::DecodeAggItem(tile, formats::AggItemKind::kTileSet, AggGeneration::kHMMI, 1,
                                   palettes)
                .item.message,
            formats::kAggNoPalette);
}

}  // namespace
