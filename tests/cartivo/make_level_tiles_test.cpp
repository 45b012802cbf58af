// Building a Level from a picture: roads extended at the left and right edges, terrain taken
// from the colours and new sprites drawn for changed terrain.
#include <gtest/gtest.h>

#include "cartivo/save_map.h"

namespace cartivo_test {
namespace {

using namespace cartivo;

constexpr int kSide = 4;

struct RoadCase {
  const char* name;
  int x;
  std::uint8_t roadType, roadSprite;
  bool extend;
  bool changed;
};

class ExtendRoads : public ::testing::TestWithParam<RoadCase> {};

TEST_P(ExtendRoads, TouchesRoadEndsInTheEdgeColumnsOnly) {
  const RoadCase& c = GetParam();
  std::vector<std::uint8_t> old(7 * kSide * kSide, 0);  // all Dirt
  const int y = 2;
  std::uint8_t* tile = old.data() + 7 * (y * kSide + c.x);
  tile[4] = c.roadType;
  tile[5] = c.roadSprite;
  const TerrainPicture dirt{kSide, std::vector<Pixel>(kSide * kSide, kTerrainColours[0])};
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    MapRandom random(seed);
    auto tiles = MakeLevelTiles(dirt, kSide, std::span<const std::uint8_t>(old), kSide, c.extend,
                                kTerrainColours, random);
    const std::uint8_t sprite = tiles[7 * (y * kSide + c.x) + 5];
    if (c.changed) {
      EXPECT_TRUE(sprite == 12 || sprite == 13) << int(sprite);
    } else {
      EXPECT_EQ(sprite, c.roadSprite);
    }
    tiles[7 * (y * kSide + c.x) + 5] = c.roadSprite;
    EXPECT_EQ(tiles, old);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtendRoads,
                         ::testing::Values(RoadCase{"Column0", 0, 2, 15, true, true},
                                           RoadCase{"LastColumn", kSide - 1, 1, 15, true, true},
                                           RoadCase{"Column1", 1, 2, 15, true, false},
                                           RoadCase{"NoRoad", 0, 0, 15, true, false},
                                           RoadCase{"NotAnEnd", 0, 2, 14, true, false},
                                           RoadCase{"OptionUp", 0, 2, 15, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeLevelTiles, BothSpritesAreDrawn) {
  std::vector<std::uint8_t> old(7 * kSide * kSide, 0);
  old[5 * 7 + 4] = 1;  // never mind which: every row's column 0 below
  for (int y = 0; y < kSide; ++y) {
    old[7 * (y * kSide) + 4] = 1;
    old[7 * (y * kSide) + 5] = 15;
  }
  const TerrainPicture dirt{kSide, std::vector<Pixel>(kSide * kSide, kTerrainColours[0])};
  bool seen[2] = {false, false};
  for (std::uint32_t seed = 0; seed < 4; ++seed) {
    MapRandom random(seed);
    const auto tiles = MakeLevelTiles(dirt, kSide, std::span<const std::uint8_t>(old), kSide, true,
                                      kTerrainColours, random);
    for (int y = 0; y < kSide; ++y) seen[tiles[7 * (y * kSide) + 5] - 12] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(MakeLevelTiles, TerrainComesFromTheColoursAndUnknownPixelsAreRock) {
  const std::vector<std::uint8_t> old(7 * 2 * 2, 0);  // Dirt, sprite 0
  std::vector<std::uint8_t> kept = old;
  kept[1] = 5;  // a Dirt Tile keeps its sprite
  TerrainPicture picture{2, {kTerrainColours[0], kTerrainColours[1], kTerrainColours[9], 0x123456}};
  MapRandom random(7);
  const auto tiles = MakeLevelTiles(picture, 2, std::span<const std::uint8_t>(kept), 2, false,
                                    kTerrainColours, random);
  EXPECT_EQ(tiles[0], 0);
  EXPECT_EQ(tiles[1], 5);
  EXPECT_EQ(tiles[7], 1);
  EXPECT_LE(tiles[8], 23);
  EXPECT_EQ(tiles[14], 9);
  EXPECT_LE(tiles[15], 7);
  EXPECT_EQ(tiles[21], 9);
  EXPECT_LE(tiles[22], 7);
}

TEST(MakeLevelTiles, SpritesOfNewTerrainStayInTheirRanges) {
  MapRandom random(1);
  constexpr int kBig = 36;
  for (const int terrain : {1, 9, 2, 8}) {
    const TerrainPicture picture{kBig, std::vector<Pixel>(kBig * kBig, kTerrainColours[terrain])};
    const auto tiles =
        MakeLevelTiles(picture, kBig, std::nullopt, 0, true, kTerrainColours, random);
    const int limit = terrain == 1 ? 23 : terrain == 9 ? 7 : 0;
    int highest = 0;
    for (std::size_t i = 0; i < tiles.size(); i += 7)
      highest = std::max<int>(highest, tiles[i + 1]);
    EXPECT_EQ(highest, limit) << terrain;
  }
}

TEST(MakeLevelTiles, SizeZeroMakesNoTiles) {
  MapRandom random(1);
  EXPECT_TRUE(MakeLevelTiles({}, 0, std::nullopt, 18, false, kTerrainColours, random).empty());
}

}  // namespace
}  // namespace cartivo_test
