/*
 * Checks the built-in AGG palettes and how an open archive's palettes are chosen. The first test
 * compares fixed grey rows of each generation's built-in palette, then checks that the palette
 * parses and has varied colours. AggPaletteSourceTest writes a one-off game.agg for each case
 * through the shared archive and view. It then checks which palette AggPalettesFor hands back for
 * each generation.
 */
#include <gtest/gtest.h>

#include "agg_fixture.h"
#include "fake_view.h"
#include "formats/agg/agg_builtin_palette.h"
#include "formats/agg/agg_palette_source.h"
#include "formats/archive_opening.h"
#include "support/lod_fixture.h"

#include <set>
#include <tuple>

namespace {

using formats::AggGeneration;
using Bytes = std::vector<std::uint8_t>;

// One palette entry as three levels, so a whole entry can be compared with EXPECT_EQ.
struct Level3 {
  int r, g, b;
  bool operator==(const Level3&) const = default;
};

// Entry i takes bytes 3i, 3i+1 and 3i+2; for example, entry 2 reads bytes 6 to 8.
Level3 Entry(const formats::AggPalette& p, int i) {
  return {p[3 * i], p[3 * i + 1], p[3 * i + 2]};
}

// The rows the games' pictures rely on, which the built-in palettes keep.
TEST(AggBuiltInPaletteTest, KeepsTheGamesFixedRows) {
  using G = AggGeneration;
  struct Case {
    G generation;
    int first, last;  // entries first to last are grey, falling from level to level_last
    std::vector<int> levels;
  } cases[] = {
      {G::kHMMI, 0, 0, {0}},
      {G::kHMMI, 1, 1, {63}},
      {G::kHMMI, 2, 15, {60, 58, 56, 54, 52, 50, 48, 45, 43, 41, 39, 37, 35, 33}},
      {G::kHMMI, 255, 255, {63}},
      {G::kHMMII, 0, 9, std::vector<int>(10, 0)},
      {G::kHMMII, 10, 10, {63}},
      {G::kHMMII, 11, 15, {60, 58, 55, 53, 50}},
      {G::kHMMII, 246, 255, std::vector<int>(10, 0)},
  };
  for (const auto& c : cases) {
    const formats::AggPalette p = formats::BuiltInAggPalette(c.generation);
    for (int i = c.first; i <= c.last; ++i) {
      // levels holds only the entries from first onward, so the index is shifted by first; for
      // example, entry 4 of the 2 to 15 case reads levels[2], which is 56.
      const int l = c.levels[i - c.first];
      EXPECT_EQ(Entry(p, i), (Level3{l, l, l})) << "entry " << i;
    }
  }
  for (G g : {G::kHMMI, G::kHMMII}) {
    const formats::AggPalette p = formats::BuiltInAggPalette(g);
    // Levels are 6-bit, and the palette is one a picture can be told apart in.
    EXPECT_TRUE(formats::ParseAggPalette(p));
    // Counting distinct triples shows the palette is mostly distinct colours rather than a short
    // ramp repeated across 256 entries.
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < 256; ++i) colours.insert({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
    EXPECT_GT(colours.size(), 200u);
  }
}

class AggPaletteSourceTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;

  // Rebuilds game.agg in the same temporary folder on each call and reopens it, so every case
  // starts from an archive of the requested generation.
  void Open(bool hmmii, std::vector<fixtures::AggFixtureEntry> entries) {
    fixtures::AggFixtureOptions options;
    options.hmmii = hmmii;
    const auto p = dir / "game.agg";
    fixtures::WriteFile(p, fixtures::BuildAgg(entries, options));
    ASSERT_TRUE(formats::Opens(archive, view, p, {}));
    ASSERT_EQ(archive.kind,
              hmmii ? formats::ArchiveKind::akAggHMMII : formats::ArchiveKind::akAggHMMI);
  }
};

// The archive's own KB.PAL is its generation's palette; without a sound one the built-in
// palette stands in. The other generation always takes its built-in palette.
TEST_F(AggPaletteSourceTest, ArchivesOwnStandardPaletteOrTheBuiltInOne) {
  const Bytes kb = fixtures::TestAggPalette();
  Bytes too_high = kb;
  // A level of 64 is one past the 6-bit range, so an otherwise sound KB.PAL is turned down.
  too_high[100] = 64;
  // Filler entry data, so the palette is not the archive's only entry.
  const Bytes other = {1, 2, 3};
  struct Case {
    const char* what;
    bool hmmii;
    std::vector<fixtures::AggFixtureEntry> entries;
    bool own;  // whether the archive's palette is taken
  } cases[] = {
      {"generation II with KB.PAL", true, {{"x.icn", other}, {"kb.pal", kb}}, true},
      {"generation I with KB.PAL", false, {{"KB.PAL", kb}}, true},
      {"generation II without", true, {{"x.icn", other}, {"other.pal", kb}}, false},
      {"KB.PAL one byte short", true, {{"kb.pal", Bytes(kb.begin(), kb.end() - 1)}}, false},
      {"KB.PAL one byte long",
       true,
       {{"kb.pal",
         [&] {
           Bytes b = kb;
           b.push_back(0);
           return b;
         }()}},
       false},
      {"KB.PAL with a level above 63", true, {{"kb.pal", too_high}}, false},
  };
  for (const auto& c : cases) {
    Open(c.hmmii, c.entries);
    // Both generations are filled on every case, whatever the archive holds, as the assertion
    // below requires.
    const formats::AggPalettes p = formats::AggPalettesFor(archive);
    const formats::AggPalette builtin_own =
        formats::BuiltInAggPalette(c.hmmii ? AggGeneration::kHMMII : AggGeneration::kHMMI);
    const formats::AggPalette builtin_other =
        formats::BuiltInAggPalette(c.hmmii ? AggGeneration::kHMMI : AggGeneration::kHMMII);
    // Only the opened archive's own generation can take KB.PAL; the other is checked against its
    // built-in palette.
    const auto& own = c.hmmii ? p.hmmii : p.hmmi;
    const auto& other_generation = c.hmmii ? p.hmmi : p.hmmii;
    ASSERT_TRUE(own && other_generation) << c.what;
    if (c.own)
      EXPECT_TRUE(std::equal(own->begin(), own->end(), kb.begin(), kb.end())) << c.what;
    else
      EXPECT_EQ(*own, builtin_own) << c.what;
    EXPECT_EQ(*other_generation, builtin_other) << c.what;
  }
  // No AGG archive open: the built-in palettes.
  archive.kind = formats::ArchiveKind::akLOD;
  EXPECT_FALSE(formats::ArchiveAggPalette(archive));
  EXPECT_EQ(*formats::AggPalettesFor(archive).hmmii,
            formats::BuiltInAggPalette(AggGeneration::kHMMII));
}

}  // namespace
