// The walk over a map's regions, on well-formed and hostile maps.
#include "tilecopa/layout/map_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "map_fixture.h"
#include "tilecopa/layout/signature.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

// Size 6 with both Levels, three templates (the signature template plus two) and two Locations,
// one per Level.
FixtureMap TwoLevelMap() {
  FixtureMap m;
  m.size = 6;
  m.hasUnderground = 1;
  // Location 0 uses this template and its head alone is 12 bytes.
  m.templates.push_back(MakeTemplate("avwchst0", 101));  // no body
  m.templates.push_back(MakeTemplate("AVXgarr.def", 33));
  m.locations.push_back({1, 2, 0, 1, {}, {}});
  // Location 1 sits on the underground Level and uses template 2, whose 41-byte body the walk is
  // expected to take.
  m.locations.push_back({3, 4, 1, 2, {}, Filler(41)});
  return m;
}

TEST(MapLayout, FindsEveryRegionOfATwoLevelMap) {
  const FixtureMap fixture = TwoLevelMap();
  const Bytes map = BuildMap(fixture);
  MapLayout layout;
  ASSERT_EQ(WalkMap(map, layout), LayoutStatus::Ok);
  // 10 fixed header bytes plus the 20 of headerRest put the ground Level at 30.
  const std::int64_t header = 10 + static_cast<std::int64_t>(fixture.headerRest.size());
  EXPECT_EQ(layout.ground.offset, header);
  ASSERT_TRUE(layout.underground);
  // Each Level holds 7 x 6 x 6 = 252 bytes.
  EXPECT_EQ(layout.underground->offset, header + 7 * 36);
  EXPECT_EQ(layout.ObjectsTable(), header + 2 * 7 * 36);
  EXPECT_EQ(layout.templateCount, 3);
  // An entry is a 4-byte name length, the name and 42 fixed bytes: 4 + 8 + 42 = 8 + 46 for
  // "avwchst0".
  EXPECT_EQ(layout.templates[1].size, 8 + 46);
  EXPECT_EQ(layout.locationCount, 2);
  EXPECT_EQ(layout.locations[0].size, 12);
  EXPECT_EQ(layout.locations[1].size, 12 + 41);
  EXPECT_EQ(layout.locations[1].head.x, 3);
  // Other info begins where the fixture's five trailing bytes begin.
  EXPECT_EQ(layout.otherInfo, static_cast<std::int64_t>(map.size() - fixture.otherInfo.size()));
  // The type is read from the template's fixed part, where MakeTemplate stored 33.
  EXPECT_EQ(TemplateTypeValue(map, layout.templates[2]), 33);
  // Tile (x, y) of a Level sits 7 x (y x N + x) bytes into it.
  const auto at = layout.underground->TileOffset(5, 2);
  // 7 x (2 x 6 + 5) = 119 bytes into the underground Level; PatternTile put x, y and the level in
  // bytes 1, 2 and 3.
  EXPECT_EQ(map[at + 1], 5);
  EXPECT_EQ(map[at + 2], 2);
  EXPECT_EQ(map[at + 3], 1);
}

TEST(MapLayout, FirstSignatureInTheLevelsIsTaken) {
  FixtureMap fixture;
  fixture.size = 4;
  Bytes ground = PatternLevel(1, 0, 4);
  // The copy lands 20 bytes into the ground Level, which begins at offset 30, so the search finds
  // it at 10 + 20 + 20 = 50.
  std::copy(kSignature.begin(), kSignature.end(), ground.begin() + 20);
  fixture.ground = ground;
  const Bytes map = BuildMap(fixture);
  MapLayout layout;
  ASSERT_EQ(FindSignature(map, layout), LayoutStatus::Ok);
  EXPECT_EQ(layout.signature, 10 + 20 + 20);
  // The Levels would then begin inside the header fields.
  EXPECT_EQ(PlaceLevels(map, layout), LayoutStatus::Broken);
}

// A hostile map: the fixture is changed, or its bytes are, and the walk must stop cleanly.
struct HostileCase {
  // Names the case in test output and in the generated test name.
  const char* what;
  // Applied to the fixture before BuildMap; either change may be null and is then skipped.
  std::function<void(FixtureMap&)> change_fixture;
  // Applied to the built bytes, for damage no fixture field can express.
  std::function<void(Bytes&)> change_bytes;
  LayoutStatus expected;

  // Makes gtest print the case's description instead of dumping the structure's bytes.
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }
};

class HostileMap : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileMap, StopsWithTheStatus) {
  const auto& c = GetParam();
  FixtureMap fixture = TwoLevelMap();
  if (c.change_fixture) c.change_fixture(fixture);
  Bytes map = BuildMap(fixture);
  if (c.change_bytes) c.change_bytes(map);
  MapLayout layout;
  std::ostringstream warnings;
  // A warnings sink is passed so the hostile walks may warn, but only the returned status is
  // checked.
  EXPECT_EQ(WalkMap(map, layout, &warnings), c.expected);
}

// Overwrites four existing bytes little-endian in place; at + 4 must not pass the end.
void SetI32(Bytes& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// In "no signature", 7 x 72 = 2 x 252, so 40 + 504 = 544 is the table start 534 plus the 4-byte
// count, the 4-byte name length and 2, a byte of the signature template's name. In "negative name
// length", the empty name puts template 1's length prefix right after the 58-byte signature entry.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileMap,
    ::testing::Values(
        HostileCase{"no signature", nullptr, [](Bytes& b) { b[40 + 7 * 72] ^= 1; },
                    LayoutStatus::NotFound},
        HostileCase{"signature cut at the end", nullptr,
                    [](Bytes& b) {
                      // The whole file becomes the signature less its last byte, so no complete
                      // match can be found.
                      Bytes tail(kSignature.begin(), kSignature.end() - 1);
                      b = tail;
                    },
                    LayoutStatus::NotFound},
        HostileCase{"levels before offset 10", nullptr, [](Bytes& b) { SetI32(b, 5, 7); },
                    LayoutStatus::Broken},
        HostileCase{"negative size", nullptr, [](Bytes& b) { SetI32(b, 5, -6); },
                    LayoutStatus::Broken},
        HostileCase{"size whose levels overflow", nullptr,
                    [](Bytes& b) { SetI32(b, 5, 0x7FFFFFFF); }, LayoutStatus::Broken},
        HostileCase{"negative template count", [](FixtureMap& m) { m.templateCount = -1; }, nullptr,
                    LayoutStatus::Broken},
        HostileCase{"template count beyond the file",
                    [](FixtureMap& m) { m.templateCount = 0x7FFFFFFF; }, nullptr,
                    LayoutStatus::Broken},
        HostileCase{"template count one too many", [](FixtureMap& m) { m.templateCount = 5; },
                    nullptr, LayoutStatus::Broken},
        HostileCase{"negative name length", [](FixtureMap& m) { m.templates[1].name = ""; },
                    [](Bytes& b) { SetI32(b, 30 + 2 * 7 * 36 + 4 + 58, -40); },
                    LayoutStatus::Broken},
        HostileCase{"templates running to the end",
                    [](FixtureMap& m) {
                      // With no Locations, no other info and a zero count, the last 4 bytes are
                      // the Location count; cutting them leaves the template table ending at the
                      // last byte.
                      m.locations.clear();
                      m.otherInfo.clear();
                      m.locationCount = 0;
                    },
                    [](Bytes& b) { b.resize(b.size() - 4); }, LayoutStatus::Broken},
        HostileCase{"negative location count", [](FixtureMap& m) { m.locationCount = -2; }, nullptr,
                    LayoutStatus::Broken},
        HostileCase{"location count beyond the file",
                    [](FixtureMap& m) { m.locationCount = 1000000; }, nullptr,
                    LayoutStatus::Broken},
        HostileCase{"negative template index",
                    [](FixtureMap& m) { m.locations[0].templateIndex = -1; }, nullptr,
                    LayoutStatus::Broken},
        HostileCase{"template index past the table in the first",
                    [](FixtureMap& m) { m.locations[0].templateIndex = 3; }, nullptr,
                    LayoutStatus::Broken},
        HostileCase{"first head cut",
                    [](FixtureMap& m) {
                      // A count of 1 with only three bytes after it, short of a 12-byte head.
                      m.locations.clear();
                      m.locationCount = 1;
                      m.otherInfo = {0, 0, 0};
                    },
                    nullptr, LayoutStatus::Broken},
        HostileCase{"next level byte 2", [](FixtureMap& m) { m.locations[1].level = 2; }, nullptr,
                    LayoutStatus::DescriptionNotCorrect},
        HostileCase{"next template index 0",
                    [](FixtureMap& m) { m.locations[1].templateIndex = 0; }, nullptr,
                    LayoutStatus::DescriptionNotCorrect},
        HostileCase{"locations end at the last byte", [](FixtureMap& m) { m.otherInfo.clear(); },
                    nullptr, LayoutStatus::Broken},
        HostileCase{"no locations and no other info",
                    [](FixtureMap& m) {
                      // Compare NoLocationsNeedsOneByteOfOtherInfo: the same map with a single
                      // byte of other info walks cleanly.
                      m.locations.clear();
                      m.otherInfo.clear();
                    },
                    nullptr, LayoutStatus::Broken},
        HostileCase{"body past the end",
                    [](FixtureMap& m) {
                      // Template 2 needs a 41-byte body, but only 30 + 5 = 35 bytes remain after
                      // the head.
                      m.locations[1].body.resize(30);
                      m.otherInfo = Bytes(5, 0);
                    },
                    nullptr, LayoutStatus::Broken}),
    [](const auto& info) {
      // Parameter names may hold only letters, digits and underscores: "no signature" becomes
      // "no_signature".
      std::string name = info.param.what;
      for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A zero count followed by one byte is the smallest tail the walk accepts; with no byte at all it
// is Broken.
TEST(MapLayout, NoLocationsNeedsOneByteOfOtherInfo) {
  FixtureMap fixture;
  fixture.otherInfo = {0};
  const Bytes map = BuildMap(fixture);
  MapLayout layout;
  ASSERT_EQ(WalkMap(map, layout), LayoutStatus::Ok);
  EXPECT_EQ(layout.locationCount, 0);
  // Other info starts at the single last byte.
  EXPECT_EQ(layout.otherInfo, static_cast<std::int64_t>(map.size()) - 1);
}

}  // namespace
