// The checks that take an unpacked map apart, and loading a packed map through gzip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "cartivo/load_map.h"
#include "cartivo/map_error.h"
#include "fake_view.h"
#include "map_fixture.h"
#include "packed_files.h"
#include "support/in_child.h"
#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/signature.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
using tilecopa_fixtures::BuildMap;
using tilecopa_fixtures::FixtureMap;
using tilecopa_fixtures::MakeTemplate;
using tilecopa_fixtures::SignatureTemplate;

// The ground Level begins right after these bytes, as the ParseMap test checks.
constexpr std::size_t kHeaderLength = 30;  // 10 header fields + 20 opaque bytes

// This builds an 18 × 18 map with an underground Level. The signature template comes first and
// "avtest0.def" second.
FixtureMap TwoLevelMap() {
  FixtureMap map;
  map.size = 18;
  map.hasUnderground = 1;
  map.templates = {SignatureTemplate(), MakeTemplate("avtest0.def", 5, 1, 3)};
  return map;
}

// The value is written at a byte offset through StoreI32, overwriting four bytes in place.
void PutI32At(Bytes& bytes, std::size_t at, std::int32_t value) {
  tilecopa::StoreI32(bytes.data() + at, value);
}

// Offset of the second template's nameLength in a map built from TwoLevelMap.
std::size_t SecondTemplateAt(const FixtureMap& map) {
  // The offset is the header, then two Levels of 7 bytes per tile, then the 4-byte template count,
  // then the signature template's 12 + 46 bytes. For size 18 that is 30 + 4536 + 4 + 58 = 4628.
  return kHeaderLength + 2 * 7 * map.size * map.size + 4 + 12 + 46;
}

// `make` builds the bytes to parse, and `message` is the exact what() text the MapError must
// carry.
struct LoadCheck {
  const char* name;
  std::function<Bytes()> make;
  const char* message;
};

Bytes ShortMap() {
  // This is one byte short of 300.
  return Bytes(299, 0);
}

Bytes WithHeader(std::int32_t size, std::uint8_t underground) {
  Bytes bytes = BuildMap(TwoLevelMap());
  // The size sits as a 32-bit value at byte 5 and the underground byte at byte 9. All other bytes
  // are the valid two-Level map, so each case isolates one header fault.
  PutI32At(bytes, 5, size);
  bytes[9] = underground;
  return bytes;
}

// The Needed sequence as the very last bytes, after the Levels and a count.
Bytes NeededAtEnd(std::size_t extra) {
  FixtureMap fixture = TwoLevelMap();
  fixture.hasUnderground = 0;
  Bytes bytes = BuildMap(fixture);
  // The bytes are cut to the header, the single ground Level and a 4-byte count: 30 + 2268 + 4 =
  // 2302 bytes.
  bytes.resize(kHeaderLength + 7 * 18 * 18 + 4);
  bytes.insert(bytes.end(), tilecopa::kNeededSequence.begin(), tilecopa::kNeededSequence.end());
  // With no extra bytes the sequence ends the file. One zero byte gives the first template a start
  // but not its whole entry.
  bytes.insert(bytes.end(), extra, 0);
  return bytes;
}

Bytes WithTemplateCount(std::int32_t count) {
  FixtureMap fixture = TwoLevelMap();
  // Only the written count changes, and the two templates stay, so the count no longer matches
  // what follows.
  fixture.templateCount = count;
  return BuildMap(fixture);
}

Bytes WithSecondNameLength(std::int32_t length) {
  const FixtureMap fixture = TwoLevelMap();
  Bytes bytes = BuildMap(fixture);
  // Only the second template's name length is overwritten, and its name bytes stay in place.
  PutI32At(bytes, SecondTemplateAt(fixture), length);
  return bytes;
}

Bytes WithTerrain(std::uint8_t terrain) {
  Bytes bytes = BuildMap(TwoLevelMap());
  // The index is the header plus 7 bytes for each of the 324 ground tiles and 5 underground tiles,
  // which lands on the first byte of underground tile 5.
  bytes[kHeaderLength + 7 * (18 * 18 + 5)] = terrain;  // a Tile of the underground Level
  return bytes;
}

class LoadChecks : public ::testing::TestWithParam<LoadCheck> {};

// Parsing must refuse by throwing MapError. A return, or any other exception, fails the case.
TEST_P(LoadChecks, RefusesWithItsMessage) {
  FakeView view;
  LoadedMap map;
  map.bytes = GetParam().make();
  try {
    ParseMap(view, map);
    FAIL() << "the map was taken apart";
  } catch (const MapError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

// 7 x 589824 x 589824 x 2 is a multiple of 2^32: in 32 bits the Levels would take no bytes.
constexpr std::int32_t kWrappingSize = 18 * 32768;

// The size cases cover a size that is not a multiple of 18, a negative size, a zero size, and a
// size that is a multiple of 18 but whose Levels overrun the file, wrap or overflow. Here -18 ×
// 119304646 is -2147483628, and size 36 needs 2 × 7 × 36 × 36 = 18144 bytes of Levels, more than
// the 18-size file holds. The rest cover the template count and name lengths.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadChecks,
    ::testing::Values(
        LoadCheck{"Under300Bytes", ShortMap, ""},
        LoadCheck{"SizeNotMultipleOf18", [] { return WithHeader(19, 1); }, ""},
        LoadCheck{"UndergroundAbove1", [] { return WithHeader(18, 2); }, ""},
        LoadCheck{"SizeOverflowing32Bits", [] { return WithHeader(kWrappingSize, 1); }, ""},
        LoadCheck{"NegativeSize", [] { return WithHeader(-18, 0); }, ""},
        LoadCheck{"MostNegativeSize", [] { return WithHeader(-18 * 119304646, 0); }, ""},
        LoadCheck{"LevelsLongerThanFile", [] { return WithHeader(36, 1); }, ""},
        LoadCheck{"SizeZero", [] { return WithHeader(0, 0); }, ""},
        LoadCheck{"SizeZeroWithUnderground", [] { return WithHeader(0, 1); }, ""},
        // 7 x N x N x 2 is beyond 64 bits.
        LoadCheck{"SizeWhoseLevelsOverflow64Bits", [] { return WithHeader(900000000, 1); }, ""},
        LoadCheck{"NeededSequenceAtLastByte", [] { return NeededAtEnd(0); },
                  kNeededSequenceMessage},
        LoadCheck{"FirstTemplateCutShort", [] { return NeededAtEnd(1); }, ""},
        LoadCheck{"NegativeTemplateCount", [] { return WithTemplateCount(-1); }, ""},
        LoadCheck{"TemplateCountBeyondFile", [] { return WithTemplateCount(100000); }, ""},
        LoadCheck{"NegativeNameLength", [] { return WithSecondNameLength(-5); }, ""},
        LoadCheck{"OverflowingNameLength", [] { return WithSecondNameLength(0x7FFFFFF0); }, ""},
        LoadCheck{"TerrainAbove9", [] { return WithTerrain(10); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// For size 18 the ground Level starts at 30, the underground at 30 + 2268 = 2298, and the Objects
// Table at 30 + 4536 = 4566. The Locations Table starts where the second entry's 11 + 46 bytes
// end.
TEST(ParseMap, FindsTheRegionsOfATwoLevelMap) {
  FakeView view;
  LoadedMap map;
  const FixtureMap fixture = TwoLevelMap();
  map.bytes = BuildMap(fixture);
  ASSERT_EQ(ParseMap(view, map), LoadResult::Loaded);
  EXPECT_EQ(map.loadedSize, 18);
  EXPECT_EQ(map.ground, static_cast<std::int64_t>(kHeaderLength));
  EXPECT_EQ(map.underground, static_cast<std::int64_t>(kHeaderLength + 7 * 18 * 18));
  EXPECT_EQ(map.objectsTable, static_cast<std::int64_t>(kHeaderLength + 2 * 7 * 18 * 18));
  ASSERT_EQ(map.templates.size(), 2u);
  EXPECT_EQ(map.templates[1].name, "avtest0.def");
  EXPECT_EQ(map.templates[1].type, 5);
  EXPECT_EQ(map.locationsTable, static_cast<std::int64_t>(SecondTemplateAt(fixture) + 11 + 46));
  EXPECT_EQ(view.questions, 0);
}

// `questions` is the number of times the view must be asked about the version, and `result` is
// what ParseMap must return.
struct VersionCase {
  std::int32_t version;
  bool answerOk;
  int questions;
  LoadResult result;
};

class Versions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Versions, UnknownOnesAreAskedAbout) {
  FixtureMap fixture = TwoLevelMap();
  fixture.version = GetParam().version;
  FakeView view;
  view.answerOk = GetParam().answerOk;
  LoadedMap map;
  map.bytes = BuildMap(fixture);
  EXPECT_EQ(ParseMap(view, map), GetParam().result);
  EXPECT_EQ(view.questions, GetParam().questions);
}

// Versions 14, 21, 28 and 51 load without a question, and 20 is asked about. 28 + 256 is asked
// about too, so the whole 32-bit value is compared, not just its low byte.
INSTANTIATE_TEST_SUITE_P(Table, Versions,
                         ::testing::Values(VersionCase{14, false, 0, LoadResult::Loaded},
                                           VersionCase{21, false, 0, LoadResult::Loaded},
                                           VersionCase{28, false, 0, LoadResult::Loaded},
                                           VersionCase{51, false, 0, LoadResult::Loaded},
                                           VersionCase{20, true, 1, LoadResult::Loaded},
                                           VersionCase{20, false, 1, LoadResult::Cancelled},
                                           VersionCase{28 + 256, true, 1, LoadResult::Loaded}),
                         [](const auto& info) {
                           // This produces names such as "Version20Cancel".
                           return "Version" + std::to_string(info.param.version) +
                                  (info.param.answerOk ? "Ok" : "Cancel");
                         });

// The packed file goes through the system gzip. The name contains a space, and afterwards the view
// must have been shown once and left unmodified.
TEST(LoadMap, UnpacksThroughGzipAndShowsTheMap) {
  TempFolder folder;
  const auto file = folder.path() / "two levels.h3m";
  WritePackedMap(file, BuildMap(TwoLevelMap()));
  FakeView view;
  view.fileName = file.string();
  LoadedMap map;
  EXPECT_EQ(LoadMap(view, map, "gzip"), LoadResult::Loaded);
  EXPECT_EQ(map.bytes, BuildMap(TwoLevelMap()));
  EXPECT_EQ(view.fileName, file.string());
  EXPECT_EQ(view.shown, 1);
  EXPECT_FALSE(view.modified);
  EXPECT_EQ(view.currentSize, 18);
  EXPECT_TRUE(view.hasUnderground);
}

// Declining the question clears the file name, closes the map and never shows it.
TEST(LoadMap, CancelledVersionClosesTheMapQuietly) {
  TempFolder folder;
  FixtureMap fixture = TwoLevelMap();
  fixture.version = 20;
  const auto file = folder.path() / "old.h3m";
  WritePackedMap(file, BuildMap(fixture));
  FakeView view;
  view.fileName = file.string();
  view.answerOk = false;
  LoadedMap map;
  EXPECT_EQ(LoadMap(view, map, "gzip"), LoadResult::Cancelled);
  EXPECT_EQ(view.fileName, "");
  EXPECT_FALSE(map.IsOpen());
  EXPECT_EQ(view.shown, 0);
}

// The map holds bytes beforehand, so the test shows that a failed load closes whatever was open.
TEST(LoadMap, FailureClosesTheMapAndRaises) {
  TempFolder folder;
  const auto file = folder.path() / "hostile.h3m";
  WritePackedMap(file, WithHeader(kWrappingSize, 1));
  FakeView view;
  view.fileName = file.string();
  LoadedMap map;
  map.bytes = {1, 2, 3};
  EXPECT_THROW(LoadMap(view, map, "gzip"), MapError);
  EXPECT_EQ(view.fileName, "");
  EXPECT_FALSE(map.IsOpen());
  EXPECT_FALSE(view.modified);
}

// Only a non-empty message is required, since its text comes from the system.
TEST(LoadMap, MissingMapFileRaisesTheSystemError) {
  TempFolder folder;
  FakeView view;
  view.fileName = (folder.path() / "absent.h3m").string();
  LoadedMap map;
  try {
    LoadMap(view, map, "gzip");
    FAIL() << "loaded a missing file";
  } catch (const MapError& error) {
    EXPECT_STRNE(error.what(), "");
  }
  EXPECT_EQ(view.fileName, "");
}

// A named pipe, a folder or a device chosen as the map is refused at once with its name and
// what it is, and a missing one with its name and the system's reason; the map is closed. The
// load runs in a child that an alarm would end, so a wait fails the test.
TEST(LoadMap, AMapThatIsNoRegularFileIsRefusedNamingItWithoutWaiting) {
  TempFolder folder;
  const std::string pipe = (folder.path() / "карта.h3m").string();
  // Opening a FIFO for reading blocks while no writer exists, which is why the load runs in a
  // child with a time limit.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string maps = (folder.path() / "maps").string();
  std::filesystem::create_directory(maps);
  const std::string absent = (folder.path() / "absent.h3m").string();
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {pipe, pipe + " is not a regular file"},
      {maps, maps + " is not a regular file"},
      {"/dev/null", "/dev/null is not a regular file"},
      {absent, absent + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // This returns nothing if the child does not finish within its limit of 5.
    const auto said = fixtures::RunInChildWithin(5, [&] {
      FakeView view;
      view.fileName = c.path;
      LoadedMap map;
      try {
        LoadMap(view, map, "gzip");
        return std::string("loaded");
      } catch (const MapError& error) {
        // The message, the file name left in the view and the map's open state are joined into one
        // string, so one comparison checks all three.
        return std::string(error.what()) + "|" + view.fileName + "|" +
               (map.IsOpen() ? "open" : "closed");
      }
    });
    ASSERT_TRUE(said.has_value()) << "waited";
    // The empty field between the bars is the cleared file name.
    EXPECT_EQ(*said, c.message + "||closed");
  }
}

}  // namespace
}  // namespace cartivo_test
