// Rebuilding a loaded map at its own size, larger, smaller and without its underground, and
// packing it over the map file.
#include <gtest/gtest.h>

#include <cstring>

#include "cartivo/gzip_tool.h"
#include "cartivo/load_map.h"
#include "cartivo/map_error.h"
#include "cartivo/save_map.h"
#include "fake_view.h"
#include "map_fixture.h"
#include "packed_files.h"
#include "tilecopa/layout/le_bytes.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
using tilecopa_fixtures::BuildMap;
using tilecopa_fixtures::FixtureLocation;
using tilecopa_fixtures::FixtureMap;
using tilecopa_fixtures::MakeTemplate;
using tilecopa_fixtures::SignatureTemplate;

// Length of what comes before the first Level's Tiles in these fixture maps. The tests read a
// 32-bit version at byte 0, the size at byte 5 and the underground flag at byte 9, all inside it.
constexpr std::size_t kHeaderLength = 30;

// An n x n map whose one Location stands on level 1 at (3, 4) with an eight-byte body of 0x44, so
// removing the underground can be checked to keep an object on the removed Level.
FixtureMap Fixture(std::int32_t n, bool underground) {
  FixtureMap map;
  map.size = n;
  map.hasUnderground = underground ? 1 : 0;
  map.templates = {SignatureTemplate(), MakeTemplate("avtest0.def", 5, 1, 3)};
  FixtureLocation below;
  below.x = 3;
  below.y = 4;
  below.level = 1;
  below.templateIndex = 1;
  below.body = Bytes(8, 0x44);
  map.locations = {below};
  map.locationCount = 1;
  return map;
}

// Parse must come before Build. Parse keeps the unpacked bytes as original_, parses them into map_
// and shows map_ in view_. Build then rebuilds from map_ with whatever view_ holds at that moment,
// so each test changes view_ between the two calls.
class SaveMapTest : public ::testing::Test {
 protected:
  void Parse(const FixtureMap& fixture) {
    original_ = BuildMap(fixture);
    map_.bytes = original_;
    ASSERT_EQ(ParseMap(view_, map_), LoadResult::Loaded);
    view_.ShowLoadedMap(map_);
  }

  Bytes Build(std::uint32_t seed = 5) {
    MapRandom random(seed);
    return BuildSavedMap(view_, map_, kTerrainColours, random);
  }

  // The Level bytes of the original map at offset, n x n Tiles.
  std::size_t TileAt(std::size_t level, int n, int x, int y) const {
    // Each Tile takes 7 bytes and rows follow each other from the top. In an 18 x 18 Level the
    // Tile at (2, 1) therefore starts 7 * (1 * 18 + 2) = 140 bytes after level.
    return level + 7 * (static_cast<std::size_t>(y) * n + x);
  }

  FakeView view_;
  LoadedMap map_;
  Bytes original_;
};

TEST_F(SaveMapTest, UnchangedMapIsRebuiltByteForByte) {
  Parse(Fixture(18, true));
  // With view_ left as ShowLoadedMap set it, nothing has changed, so the rebuilt bytes must equal
  // the input exactly.
  EXPECT_EQ(Build(), original_);
}

TEST_F(SaveMapTest, LoadThenSaveThroughGzipGivesTheSameUnpackedMap) {
  TempFolder folder;
  const auto file = folder.path() / "round trip.h3m";
  const Bytes unpacked = BuildMap(Fixture(36, true));
  WritePackedMap(file, unpacked);
  view_.fileName = file.string();
  ASSERT_EQ(LoadMap(view_, map_, "gzip"), LoadResult::Loaded);
  view_.modified = true;
  MapRandom random(99);
  SaveMap(view_, map_, "gzip", kTerrainColours, random);
  // The packed file is unpacked again and compared with the unpacked bytes written at the start.
  EXPECT_EQ(ReadPackedMap(file), unpacked);
  EXPECT_FALSE(view_.modified);
  // Only the map itself is left in its folder: no work or temporary file beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(SaveMapTest, GrowingKeepsTheOldTilesTopLeftAndFillsTheRestFromThePicture) {
  Parse(Fixture(18, true));
  view_.currentSize = 36;
  const Bytes saved = Build();
  // One 36 x 36 Level is 7 * 1296 = 9072 bytes and an 18 x 18 one is 2268, so each of the two
  // Levels grows by 6804 bytes.
  const std::size_t level = 7 * 36 * 36;
  ASSERT_EQ(saved.size(), original_.size() + 2 * (level - 7 * 18 * 18));
  EXPECT_EQ(tilecopa::LoadI32(saved.data() + 5), 36);
  EXPECT_EQ(saved[9], 1);
  for (int l = 0; l < 2; ++l) {
    // The Levels lie one after the other from kHeaderLength, so level 1 starts 2268 bytes later in
    // the old map and 9072 bytes later in the new one.
    const std::size_t old_level = kHeaderLength + l * 7 * 18 * 18;
    const std::size_t new_level = kHeaderLength + l * level;
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < 36; ++x) {
        const std::uint8_t* tile = saved.data() + TileAt(new_level, 36, x, y);
        if (x < 18 && y < 18) {
          ASSERT_EQ(std::memcmp(tile, original_.data() + TileAt(old_level, 18, x, y), 7), 0);
        } else {
          // New Tiles are water on the ground and rock underground. The second byte is zero on
          // water and at most 7 on rock, and the five bytes after it are zero.
          ASSERT_EQ(tile[0], l == 0 ? kWater : kRock);
          if (l == 0) ASSERT_EQ(tile[1], 0);
          ASSERT_LE(tile[1], 7);
          for (int b = 2; b < 7; ++b) ASSERT_EQ(tile[b], 0);
        }
      }
    }
  }
  // Everything from the Objects Table on is written back unchanged.
  EXPECT_TRUE(
      std::equal(saved.end() - static_cast<std::ptrdiff_t>(original_.size() - map_.objectsTable),
                 saved.end(), original_.begin() + map_.objectsTable));
}

TEST_F(SaveMapTest, ShrinkingKeepsTheTopLeftSquare) {
  Parse(Fixture(36, false));
  view_.currentSize = 18;
  const Bytes saved = Build();
  EXPECT_EQ(tilecopa::LoadI32(saved.data() + 5), 18);
  for (int y = 0; y < 18; ++y) {
    // Each of the first 18 rows keeps its first 18 Tiles, 126 bytes compared at once.
    ASSERT_EQ(std::memcmp(saved.data() + TileAt(kHeaderLength, 18, 0, y),
                          original_.data() + TileAt(kHeaderLength, 36, 0, y), 7 * 18),
              0);
  }
  // The single Level loses 7 * (1296 - 324) = 6804 bytes, and nothing else changes length.
  EXPECT_EQ(saved.size(), original_.size() - 7 * (36 * 36 - 18 * 18));
}

TEST_F(SaveMapTest, RemovingTheUndergroundKeepsObjectsOnIt) {
  Parse(Fixture(18, true));
  view_.hasUnderground = false;
  const Bytes saved = Build();
  EXPECT_EQ(saved[9], 0);
  const std::size_t level = 7 * 18 * 18;
  ASSERT_EQ(saved.size(), original_.size() - level);
  // From byte 10 to the end of the ground Level the bytes match the original. Bytes before 10 are
  // left out because byte 9, the underground flag, has changed.
  EXPECT_TRUE(std::equal(saved.begin() + 10, saved.begin() + kHeaderLength + level,
                         original_.begin() + 10));
  // The original Objects Table and everything after it follow the ground Level directly.
  EXPECT_TRUE(std::equal(saved.begin() + kHeaderLength + level, saved.end(),
                         original_.begin() + map_.objectsTable));
  // The Location on level 1 is still there, unchanged.
  const auto first_location = static_cast<std::size_t>(map_.locationsTable + 4 - level);
  EXPECT_EQ(saved[first_location + 2], 1);
}

TEST_F(SaveMapTest, AddingAnUndergroundDrawsItFromItsPicture) {
  Parse(Fixture(18, false));
  view_.hasUnderground = true;
  const Bytes saved = Build();
  EXPECT_EQ(saved[9], 1);
  ASSERT_EQ(saved.size(), original_.size() + 7 * 18 * 18);
  // The first byte of each of the 324 new underground Tiles, 7 bytes apart after the ground Level,
  // is rock.
  for (int i = 0; i < 18 * 18; ++i) ASSERT_EQ(saved[kHeaderLength + 7 * 18 * 18 + 7 * i], kRock);
}

TEST_F(SaveMapTest, FormatChoiceSetsTheVersion) {
  Parse(Fixture(18, false));
  view_.format = FormatChoice::Wyrdane;
  // The 32-bit value at byte 0 is the version: 51 for Wyrdane and 28 for Sod.
  EXPECT_EQ(tilecopa::LoadI32(Build().data()), 51);
  view_.format = FormatChoice::Sod;
  EXPECT_EQ(tilecopa::LoadI32(Build().data()), 28);
}

TEST_F(SaveMapTest, ConvertEntersRewritesTheObjectsTable) {
  FixtureMap fixture = Fixture(18, false);
  auto marked = MakeTemplate("avmarked.def", 7);
  marked.fixed[14] = 13;   // enterCell
  marked.fixed[15] = 1;    // enterFlag
  marked.fixed[24] = 255;  // enterMark
  fixture.templates.push_back(marked);
  Parse(fixture);
  view_.convertEnters = true;
  const Bytes saved = Build();
  // Converting enters rewrites bytes in place, so the map's length does not change.
  ASSERT_EQ(saved.size(), original_.size());
  const Bytes table = ConvertEnters(map_.templates);
  EXPECT_TRUE(std::equal(table.begin(), table.end(), saved.begin() + map_.objectsTable));
  // The marked template was added last, and the test takes its fixed part to be the 42 bytes that
  // end where the Locations Table starts.
  const std::size_t fixed = map_.locationsTable - 42;
  // After conversion, byte 1 has every bit but bit 5 set (0xDF) and byte 7 has only bit 5 (0x20).
  // enterCell at byte 14 keeps 13, while enterFlag and enterMark are cleared.
  EXPECT_EQ(saved[fixed + 1], 0xFF & ~(1 << 5));
  EXPECT_EQ(saved[fixed + 7], 1 << 5);
  EXPECT_EQ(saved[fixed + 14], 13);
  EXPECT_EQ(saved[fixed + 15], 0);
  EXPECT_EQ(saved[fixed + 24], 0);
}

TEST_F(SaveMapTest, FailingGzipLeavesTheMapFileAsItWas) {
  TempFolder folder;
  const auto file = folder.path() / "kept.h3m";
  WritePackedMap(file, BuildMap(Fixture(18, false)));
  const Bytes before = ReadBytes(file);
  view_.fileName = file.string();
  ASSERT_EQ(LoadMap(view_, map_, "gzip"), LoadResult::Loaded);
  view_.currentSize = 36;
  view_.modified = true;
  // A script that exits with status 1 is given as the gzip command, so packing fails and SaveMap
  // throws.
  const auto gzip = WriteScript(folder.path(), "failing", "exit 1");
  MapRandom random(1);
  EXPECT_THROW(SaveMap(view_, map_, gzip, kTerrainColours, random), MapError);
  // When the save throws, the map file keeps its old bytes and the map stays marked modified.
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(view_.modified);
}

TEST_F(SaveMapTest, SavedMapReplacesTheFileInsteadOfWritingIntoIt) {
  TempFolder folder;
  const auto file = folder.path() / "linked.h3m";
  const auto link = folder.path() / "other name.h3m";
  WritePackedMap(file, BuildMap(Fixture(18, false)));
  std::filesystem::create_hard_link(file, link);
  const Bytes before = ReadBytes(file);
  view_.fileName = file.string();
  ASSERT_EQ(LoadMap(view_, map_, "gzip"), LoadResult::Loaded);
  view_.currentSize = 36;
  MapRandom random(1);
  SaveMap(view_, map_, "gzip", kTerrainColours, random);
  // The map's own name now holds the 36 x 36 map.
  EXPECT_EQ(tilecopa::LoadI32(ReadPackedMap(file).data() + 5), 36);
  // A file written in place would change under its other name too.
  EXPECT_EQ(ReadBytes(link), before);
}

// A map opened through links (the game's map linked into a work folder) is saved into the
// linked map, which keeps its bits; Save As to a link that leads nowhere is refused.
TEST_F(SaveMapTest, SaveWritesThroughLinksToTheRealMap) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const auto game = folder.path() / "game" / "Степь.h3m";
  fs::create_directory(game.parent_path());
  WritePackedMap(game, BuildMap(Fixture(18, false)));
  // Only owner read and write, so the check after saving can tell that these permissions were
  // kept.
  fs::permissions(game, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(game, folder.path() / "second.h3m");
  // A relative target, resolved against the link's own folder, so work.h3m leads to second.h3m and
  // on to the map in game.
  fs::create_symlink("second.h3m", folder.path() / "work.h3m");
  view_.fileName = (folder.path() / "work.h3m").string();
  ASSERT_EQ(LoadMap(view_, map_, "gzip"), LoadResult::Loaded);
  view_.currentSize = 36;
  view_.modified = true;
  MapRandom random(1);
  SaveMap(view_, map_, "gzip", kTerrainColours, random);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "work.h3m"));
  EXPECT_EQ(tilecopa::LoadI32(ReadPackedMap(game).data() + 5), 36);
  EXPECT_EQ(fs::status(game).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The game folder holds only the map: nothing was left beside the real file.
  EXPECT_EQ(std::distance(fs::directory_iterator(game.parent_path()), {}), 1);

  // A relative target inside a folder that does not exist.
  fs::create_symlink("gone/map.h3m", folder.path() / "dangling.h3m");
  view_.fileName = (folder.path() / "dangling.h3m").string();
  view_.modified = true;
  try {
    SaveMap(view_, map_, "gzip", kTerrainColours, random);
    ADD_FAILURE() << "a dangling link was saved";
  } catch (const MapError& e) {
    EXPECT_NE(std::string(e.what()).find("which does not exist"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(view_.modified);
  // Refusing the save creates no folder along the link's path.
  EXPECT_FALSE(fs::exists(folder.path() / "gone"));
}

TEST_F(SaveMapTest, FailedFinalWriteRaisesAndLeavesTheMapModified) {
  TempFolder folder;
  const auto file = folder.path() / "gone" / "map.h3m";
  std::filesystem::create_directory(file.parent_path());
  WritePackedMap(file, BuildMap(Fixture(18, false)));
  view_.fileName = file.string();
  ASSERT_EQ(LoadMap(view_, map_, "gzip"), LoadResult::Loaded);
  // The map's folder is removed after loading, so the final write has nowhere to go.
  std::filesystem::remove_all(file.parent_path());
  view_.modified = true;
  MapRandom random(1);
  EXPECT_THROW(SaveMap(view_, map_, "gzip", kTerrainColours, random), MapError);
  EXPECT_TRUE(view_.modified);
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(SaveMapTest, NoMapOpenSavesNothing) {
  MapRandom random(1);
  // map_ was never loaded, so the command path, which does not exist, is never used and nothing is
  // thrown.
  EXPECT_NO_THROW(SaveMap(view_, map_, "/nonexistent/gzip", kTerrainColours, random));
}

}  // namespace
}  // namespace cartivo_test
