// The header fields, the version numbers and the terrain values.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "tilecopa/layout/map_header_io.h"
#include "tilecopa/layout/map_version.h"
#include "tilecopa/layout/terrain_type.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

// Version 51 with size 36 and an underground Level; the test expects 51 to read back as
// MapVersion::Wyrdane.
TEST(MapHeaderIo, ReadsAndWritesTheThreeFieldsOnly) {
  FixtureMap fixture;
  fixture.version = 51;
  fixture.size = 36;
  fixture.hasUnderground = 1;
  Bytes map = BuildMap(fixture);
  auto header = ReadMapHeader(map);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->version, static_cast<std::int32_t>(MapVersion::Wyrdane));
  EXPECT_EQ(header->size, 36);
  EXPECT_EQ(header->hasUnderground, 1);

  const Bytes before = map;
  header->version = 28;
  header->size = 72;
  header->hasUnderground = 0;
  // Writing must touch only bytes 0 to 3, 5 to 8 and 9; byte 4 and everything from offset 10 stay
  // as they were.
  ASSERT_TRUE(WriteMapHeader(*header, map));
  EXPECT_EQ(map[0], 28);
  EXPECT_EQ(map[4], before[4]);  // opaque byte 4 kept
  EXPECT_EQ(map[5], 72);
  EXPECT_EQ(map[9], 0);
  EXPECT_TRUE(std::equal(map.begin() + 10, map.end(), before.begin() + 10));

  // Nine bytes stop one short of the underground flag at offset 9, so no header is read.
  const Bytes short_map(9, 0);
  EXPECT_FALSE(ReadMapHeader(short_map));
}

TEST(MapVersionAndTerrain, KnownValues) {
  for (int v : {14, 21, 28, 51}) EXPECT_TRUE(IsKnownMapVersion(v));
  // The neighbours of each accepted version are refused.
  for (int v : {0, 20, 29, 52}) EXPECT_FALSE(IsKnownMapVersion(v));
  EXPECT_TRUE(IsValidTerrainType(static_cast<std::uint8_t>(TerrainType::Rock)));
  EXPECT_FALSE(IsValidTerrainType(10));
}

}  // namespace
