// A Tile's seven bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "tilecopa/layout/tile_io.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

TEST(TileIo, RoundTripsAllSevenBytes) {
  // Every byte value is distinct, so the checks below pin terrainType to byte 0, roadType to byte
  // 4 and roadSprite to byte 5.
  const std::uint8_t bytes[7] = {8, 2, 3, 4, 1, 15, 7};
  const Tile tile = ReadTile(bytes);
  EXPECT_EQ(tile.terrainType, 8);
  EXPECT_EQ(tile.roadType, 1);
  EXPECT_EQ(tile.roadSprite, 15);
  // No expected byte is zero, so starting from zeros makes the comparison show that WriteTile
  // writes all seven bytes, not just the three checked fields.
  std::uint8_t out[7] = {};
  WriteTile(tile, out);
  EXPECT_TRUE(std::equal(out, out + 7, bytes));
}

}  // namespace
