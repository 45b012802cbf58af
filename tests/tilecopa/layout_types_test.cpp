// The shared map types: header fields, Tiles, templates, Location heads, the marks.
#include <gtest/gtest.h>

#include "map_fixture.h"
#include "tilecopa/layout/location_io.h"
#include "tilecopa/layout/map_header_io.h"
#include "tilecopa/layout/map_version.h"
#include "tilecopa/layout/object_template_io.h"
#include "tilecopa/layout/signature.h"
#include "tilecopa/layout/terrain_type.h"
#include "tilecopa/layout/tile_io.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

// Version 51 reads as MapVersion::Wyrdane.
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
  // Writing touches only the version at byte 0, the size at byte 5 and the underground flag at
  // byte 9. Byte 4 and everything from byte 10 on must match the bytes from before.
  ASSERT_TRUE(WriteMapHeader(*header, map));
  EXPECT_EQ(map[0], 28);
  EXPECT_EQ(map[4], before[4]);  // opaque byte 4 kept
  EXPECT_EQ(map[5], 72);
  EXPECT_EQ(map[9], 0);
  EXPECT_TRUE(std::equal(map.begin() + 10, map.end(), before.begin() + 10));

  // Nine bytes is one short of the ten the three fields span, so the read is refused.
  const Bytes short_map(9, 0);
  EXPECT_FALSE(ReadMapHeader(short_map));
}

TEST(MapVersionAndTerrain, KnownValues) {
  // Only the listed values are known; their neighbours, and 0, are not.
  for (int v : {14, 21, 28, 51}) EXPECT_TRUE(IsKnownMapVersion(v));
  for (int v : {0, 20, 29, 52}) EXPECT_FALSE(IsKnownMapVersion(v));
  EXPECT_TRUE(IsValidTerrainType(static_cast<std::uint8_t>(TerrainType::Rock)));
  EXPECT_FALSE(IsValidTerrainType(10));
}

// Byte 0 is the terrain type, byte 4 the road type and byte 5 the road sprite. All seven bytes
// must come back unchanged.
TEST(TileIo, RoundTripsAllSevenBytes) {
  const std::uint8_t bytes[7] = {8, 2, 3, 4, 1, 15, 7};
  const Tile tile = ReadTile(bytes);
  EXPECT_EQ(tile.terrainType, 8);
  EXPECT_EQ(tile.roadType, 1);
  EXPECT_EQ(tile.roadSprite, 15);
  std::uint8_t out[7] = {};
  WriteTile(tile, out);
  EXPECT_TRUE(std::equal(out, out + 7, bytes));
}

TEST(ObjectTemplateIo, ReadsFieldsAndWritesTheSameBytes) {
  FixtureTemplate f = MakeTemplate("AVXprison", 62, 3, 9);  // no ".def": as valid as any name
  f.fixed[14] = 13;                                         // enterCell
  f.fixed[15] = 1;                                          // enterFlag
  f.fixed[24] = 255;                                        // enterMark
  f.fixed[25] = 1;                                          // partOfGround
  Bytes entry;
  PutString(entry, f.name);
  entry.insert(entry.end(), f.fixed.begin(), f.fixed.end());
  // A trailing byte checks that the size and the write stop at the entry's end and do not run into
  // what follows.
  entry.push_back(0xAB);  // the next region

  // The string takes a 4-byte length plus 9 characters, and the fixed part is 42 bytes: 9 + 4 + 42
  // = 55.
  EXPECT_EQ(*ObjectTemplateEntrySize(entry, 0), 9 + 46);
  auto t = ReadObjectTemplate(entry, 0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "AVXprison");
  EXPECT_EQ(t->type, 62);
  EXPECT_EQ(t->subtype, 3);
  EXPECT_EQ(t->terrains, 0x01FF);
  EXPECT_TRUE(t->HasEntranceMark());
  EXPECT_EQ(t->enterCell, 13);
  EXPECT_EQ(t->partOfGround, 1);
  const Bytes written = WriteObjectTemplate(*t);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), entry.begin()));
  EXPECT_EQ(written.size(), entry.size() - 1);

  // HasEntranceMark needs both the flag at 1 and the mark at 255.
  t->enterMark = 254;  // a flag of 1 without the mark byte is no mark
  EXPECT_FALSE(t->HasEntranceMark());
}

TEST(ObjectTemplateIo, RefusesNegativeAndCutEntries) {
  Bytes entry;
  // A negative name length is refused even with 100 bytes available.
  PutI32(entry, -1);
  entry.resize(100, 0);
  EXPECT_FALSE(ObjectTemplateEntrySize(entry, 0));
  Bytes cut;
  PutString(cut, "abc");
  cut.resize(cut.size() + 41, 0);  // one byte short of the fixed part
  EXPECT_FALSE(ObjectTemplateEntrySize(cut, 0));
  // With the byte added, the size is 7 for "abc" plus 42 fixed, which gives 49.
  cut.push_back(0);
  EXPECT_EQ(*ObjectTemplateEntrySize(cut, 0), 49);
}

TEST(LocationIo, RoundTripsTheHead) {
  // Bytes 3 to 6 hold the template index in little-endian order: 5 + 1 * 256 = 261. The last five
  // bytes are kept and written back as they are.
  const std::uint8_t bytes[12] = {200, 7, 1, 5, 1, 0, 0, 1, 2, 3, 4, 5};
  auto head = ReadLocationHead(std::span<const std::uint8_t>(bytes, 12), 0);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->x, 200);
  EXPECT_EQ(head->level, 1);
  EXPECT_EQ(head->templateIndex, 261);
  std::uint8_t out[12] = {};
  WriteLocationHead(*head, out);
  EXPECT_TRUE(std::equal(out, out + 12, bytes));
  EXPECT_FALSE(ReadLocationHead(std::span<const std::uint8_t>(bytes, 11), 0));
}

TEST(Signature, MatchesOnlyWhollyInsideTheData) {
  Bytes data(5, 0);
  data.insert(data.end(), kSignature.begin(), kSignature.end());
  // The signature starts at offset 5. Searching from 6 passes that start, so no match is found.
  EXPECT_EQ(*FindSequence(data, kSignature), 5);
  EXPECT_FALSE(FindSequence(data, kSignature, 6));
  Bytes cut(data.begin(), data.end() - 1);
  EXPECT_FALSE(FindSequence(cut, kSignature));
  EXPECT_FALSE(FindSequence(Bytes{}, kSignature));
  // The Needed sequence is the Signature's template as the fixture writes it.
  const Bytes map = BuildMap(FixtureMap{});
  // In a default-built map, the Needed sequence and the Signature are found at the same offset.
  EXPECT_EQ(FindSequence(map, kNeededSequence), FindSequence(map, kSignature));
}

}  // namespace
