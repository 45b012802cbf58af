/*
 * Builds DEF files from lists of frame lines through AssembleDef and BuildDefFile and reads them
 * back with the DEF table and frame decoders. Frames come from memory: the Frames helper keeps
 * each frame's pixel indices beside the BMP made from them, so a decoded frame can be compared
 * with what was drawn. Tests cover frame layout and sharing, light borders, group ids, 13-byte
 * frame names, refused lists and names, and how BuildDefFile writes the file on disk, through
 * links and under permissions.
 */
#include "spritana/assemble/def_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "formats/def/def_frame_decoder.h"
#include "formats/def/def_frame_table.h"
#include "formats/def/def_group.h"
#include "frame_fixture.h"
#include "support/as_user.h"
#include "support/lod_fixture.h"

namespace {

using common::Bytes;
using spritana::AssembleDef;
using spritana::AssemblyRequest;
using spritana_fixtures::Figure;
using spritana_fixtures::FrameBmp;

constexpr std::uint32_t kW = 40;
constexpr std::uint32_t kH = 30;

struct Frames {
  std::map<std::string, Bytes> bmp;
  std::map<std::string, Bytes> indices;

  // Both maps are filled under the same path, so indices[path] holds what bmp[path] should decode
  // to.
  void Add(const std::string& path, unsigned seed) {
    indices[path] = Figure(kW, kH, seed);
    bmp[path] = FrameBmp(kW, kH, indices[path]);
  }
  // The reader captures this, so the Frames object must outlive every call to it; an unknown path
  // yields nullopt, which the MissingFrame case relies on.
  spritana::FrameReader Reader() const {
    return [this](const std::string& path) -> std::optional<Bytes> {
      const auto it = bmp.find(path);
      if (it == bmp.end()) return std::nullopt;
      return it->second;
    };
  }
};

// Fills the fields every test shares; tests change other fields on the returned copy.
AssemblyRequest Request(std::vector<std::string> lines) {
  AssemblyRequest request;
  request.lines = std::move(lines);
  request.format_index = 2;
  request.type_index = 0;
  return request;
}

// A progress callback that ignores every value.
const spritana::AssemblyProgress kNoGauge = [](int) {};

std::uint32_t U32(const Bytes& b, std::size_t at) {
  // Little-endian read of four bytes; the top byte is widened to uint32 before the shift by 24,
  // since a byte promoted to int and shifted into the sign bit would overflow.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// The written group ids, walking the group table.
std::vector<std::uint32_t> GroupIds(const Bytes& def) {
  std::vector<std::uint32_t> ids;
  std::size_t at = formats::kDefHeaderSize;
  // The group count is the header's 32-bit field at byte 12; groups follow the header, each a
  // fixed group record plus 17 bytes per frame.
  for (std::uint32_t g = 0; g < U32(def, 12); ++g) {
    const auto group = formats::DefGroup::Parse(def.data() + at);
    ids.push_back(group.id);
    at += formats::kDefGroupSize + group.frame_count * 17;
  }
  return ids;
}

TEST(DefAssemblyTest, ThreeFramesDecodeBackWithTheFirstAtItsOffset) {
  Frames frames;
  const std::vector<std::string> paths{"walk/a01.bmp", "walk/a02.bmp", "walk/a03.bmp"};
  for (unsigned i = 0; i < paths.size(); ++i) frames.Add(paths[i], i + 1);
  std::vector<int> gauge;
  const auto built =
      AssembleDef(Request(paths), frames.Reader(), [&](int p) { gauge.push_back(p); });
  ASSERT_TRUE(built.ok()) << built.error;
  EXPECT_EQ(built.group_count, 1u);
  EXPECT_EQ(gauge, (std::vector<int>{1, 7, 15, 19, 23, 40, 60}));

  const auto table = formats::ReadDefFrameTable(built.def);
  ASSERT_TRUE(table.table) << table.error;
  EXPECT_EQ(table.table->header.type, 0x47u);
  EXPECT_EQ(table.table->header.width, kW);
  EXPECT_EQ(table.table->header.group_count, 1u);
  const auto group = formats::DefGroup::Parse(built.def.data() + formats::kDefHeaderSize);
  EXPECT_EQ(group.id, 0u);
  EXPECT_EQ(group.frame_count, 3u);
  // The table holds one more entry than the three frames; entries 1 to 3 follow the list order.
  ASSERT_EQ(table.table->frames.size(), 4u);
  EXPECT_EQ(table.table->frames[1].offset, 851u);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // For walk/a01.bmp, substr(5, 8) is a01.bmp, so the expected name is a01.bmp.pcx.
    EXPECT_EQ(table.table->frames[i + 1].name, paths[i].substr(5, 8) + ".pcx");
    Bytes canvas;
    ASSERT_EQ(formats::DecodeDefFrame(built.def, table.table->header,
                                      table.table->frames[i + 1].offset, canvas),
              "");
    // Only the kW * kH pixels of the frame are compared.
    canvas.resize(std::size_t{kW} * kH);
    EXPECT_EQ(canvas, frames.indices[paths[i]]) << paths[i];
  }
}

// The same file listed twice points both entries at one record, so the second build is larger only
// by the 17-byte entry.
TEST(DefAssemblyTest, ARepeatedFrameSharesOneRecord) {
  Frames frames;
  frames.Add("a.bmp", 1);
  frames.Add("b.bmp", 2);
  const auto once = AssembleDef(Request({"a.bmp", "b.bmp"}), frames.Reader(), kNoGauge);
  const auto twice = AssembleDef(Request({"a.bmp", "b.bmp", "a.bmp"}), frames.Reader(), kNoGauge);
  ASSERT_TRUE(once.ok() && twice.ok());
  const auto table = formats::ReadDefFrameTable(twice.def);
  ASSERT_TRUE(table.table) << table.error;
  EXPECT_EQ(table.table->frames[1].offset, table.table->frames[3].offset);
  EXPECT_NE(table.table->frames[1].offset, table.table->frames[2].offset);
  // One more name and offset, no more frame data.
  EXPECT_EQ(twice.def.size(), once.def.size() + 17);
}

// The border's palette index appears only in frames whose line is checked; the 6 by 4 figure is
// decoded and trimmed to its 24 pixels.
TEST(DefAssemblyTest, LightBorderGoesOnlyOnCheckedLines) {
  Frames frames;
  const spritana_fixtures::Drawing figure{"......", "..##..", "..##..", "......"};
  frames.bmp["a.bmp"] = FrameBmp(figure);
  frames.bmp["b.bmp"] = FrameBmp(figure);
  auto request = Request({"a.bmp", "b.bmp"});
  request.type_index = 0;
  request.light_border = true;
  request.checked_lines = {true, false};
  const auto built = AssembleDef(request, frames.Reader(), kNoGauge);
  ASSERT_TRUE(built.ok()) << built.error;
  const auto table = formats::ReadDefFrameTable(built.def);
  ASSERT_TRUE(table.table) << table.error;
  std::vector<bool> has_border;
  for (std::size_t i = 1; i <= 2; ++i) {
    Bytes canvas;
    ASSERT_EQ(formats::DecodeDefFrame(built.def, table.table->header, table.table->frames[i].offset,
                                      canvas),
              "");
    canvas.resize(6 * 4);
    has_border.push_back(std::count(canvas.begin(), canvas.end(), spritana::kBorderIndex) > 0);
  }
  EXPECT_EQ(has_border, (std::vector<bool>{true, false}));
}

struct IdCase {
  int groups;
  int monster;
  std::vector<std::uint32_t> ids;
};

class GroupIdTest : public testing::TestWithParam<IdCase> {};

// Each group holds one frame and ends with a separator line; the ids are not simply 0 to n - 1,
// and which numbers are skipped depends on monster_index, as the cases list.
TEST_P(GroupIdTest, IdsFollowTheMonsterType) {
  Frames frames;
  frames.Add("a.bmp", 1);
  std::vector<std::string> lines;
  for (int g = 0; g < GetParam().groups; ++g) {
    lines.push_back("a.bmp");
    lines.push_back(spritana::SeparatorLine());
  }
  auto request = Request(lines);
  request.monster_index = GetParam().monster;
  const auto built = AssembleDef(request, frames.Reader(), kNoGauge);
  ASSERT_TRUE(built.ok()) << built.error;
  EXPECT_EQ(GroupIds(built.def), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupIdTest,
    testing::Values(IdCase{7, -1, {0, 1, 2, 3, 4, 5, 7}},
                    IdCase{20, 3, {0,  1,  2,  3,  4,  5,  7,  8,  9,  10,
                                   11, 12, 13, 14, 15, 16, 20, 21, 22, 23}},
                    IdCase{15, 8, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 20, 21}},
                    IdCase{15, 12, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 17, 18}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct NameCase {
  std::string line;
  std::string prefix;
  std::string field;  // 13 bytes
};

class FrameNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(FrameNameTest, NameFieldIsPaddedAndCut) {
  const auto field = spritana::FrameNameField(GetParam().line, GetParam().prefix);
  ASSERT_TRUE(field);
  EXPECT_EQ(std::string(field->begin(), field->end()), GetParam().field);
}

// Expected fields are built with an explicit length of 13 so embedded zero bytes stay in the
// string, and literals are split after hex escapes so that following characters such as 0 and 1
// are not read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, FrameNameTest,
    testing::Values(NameCase{"dir/sprite05.bmp", "abcd", std::string("abcd05.pcx\0\0\0", 13)},
                    NameCase{"mon01.bmp", "", std::string("\xCD\xCD\xCDmon01.pcx\0", 13)},
                    NameCase{"C:\\x\\walking1.bmp", "", std::string("walking1.pcx\0", 13)},
                    NameCase{"ab.bmp", "", std::string("ab.bmp.pcx\0\0\0", 13)},
                    NameCase{"ab", "p", std::string("p.pcx\0\0\0\0\0\0\0\0", 13)},
                    NameCase{"abcde", "p", std::string("pa.pcx\0\0\0\0\0\0\0", 13)},
                    // Names are single-byte text: padded and cut by their code-page bytes.
                    NameCase{"/д/лев01.bmp", "",
                             std::string("\xCD\xCD\xCD\xEB\xE5\xE2"
                                         "01.pcx\0",
                                         13)},
                    NameCase{"кадр01.bmp", "",
                             std::string("\xCD\xCD\xEA\xE0\xE4\xF0"
                                         "01.pcx\0",
                                         13)},
                    NameCase{"sprite05.bmp", "бег",
                             std::string("\xE1\xE5\xE3"
                                         "05.pcx\0\0\0\0",
                                         13)},
                    NameCase{"walk_ая.bmp", "p", std::string("p\xE0\xFF.pcx\0\0\0\0\0\0", 13)},
                    NameCase{"日本01.bmp", "p", std::string("p01.pcx\0\0\0\0\0\0", 13)}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

// FrameNameField answers nullopt when a line or prefix holds a character the code page lacks, and
// AssembleDef then writes nothing and names the full frame line or the prefix in its error.
TEST(FrameNameTest, NamesTheCodePageCannotStoreAreRefused) {
  const std::pair<std::string, std::string> names[] = {
      {"日本.bmp", ""}, {"a01.bmp", "ä"}, {"x\xFF.bmp", ""}, {"x日a.bmp", "p"}};
  for (const auto& [line, prefix] : names)
    EXPECT_FALSE(spritana::FrameNameField(line, prefix)) << line << " " << prefix;

  // The refusal names what holds the character: the frame's file, or the prefix typed for all.
  const std::string lacks = " holds a character that the game's code page (Windows-1251) lacks";
  const struct {
    std::string line;
    std::string prefix;
    std::string error;
  } refusals[] = {{"dir/日本.bmp", "", "The name of the frame dir/日本.bmp" + lacks},
                  {"dir/x日a.bmp", "p", "The name of the frame dir/x日a.bmp" + lacks},
                  {"a01.bmp", "ä", "The prefix ä" + lacks}};
  for (const auto& refusal : refusals) {
    Frames frames;
    frames.Add("a.bmp", 1);
    frames.Add(refusal.line, 2);
    auto request = Request({"a.bmp", refusal.line});
    request.prefix = refusal.prefix;
    const auto built = AssembleDef(request, frames.Reader(), kNoGauge);
    EXPECT_TRUE(built.def.empty());
    EXPECT_EQ(built.error, refusal.error);
  }
}

struct RefusalCase {
  std::string name;
  std::vector<std::string> lines;
  int type_index;
};

class RefusedListTest : public testing::TestWithParam<RefusalCase> {};

// Every listed refusal leaves def empty; bad.bmp is only four bytes starting with BM.
TEST_P(RefusedListTest, NothingIsBuilt) {
  Frames frames;
  frames.Add("a.bmp", 1);
  frames.bmp["bad.bmp"] = Bytes{'B', 'M', 0, 0};
  auto request = Request(GetParam().lines);
  request.type_index = GetParam().type_index;
  const auto built = AssembleDef(request, frames.Reader(), kNoGauge);
  EXPECT_FALSE(built.ok());
  EXPECT_TRUE(built.def.empty());
}

const std::string kSep = spritana::SeparatorLine();

INSTANTIATE_TEST_SUITE_P(Lists, RefusedListTest,
                         testing::Values(RefusalCase{"Empty", {}, 0},
                                         RefusalCase{"RiversType", {"a.bmp"}, 1},
                                         RefusalCase{"NoType", {"a.bmp"}, -1},
                                         RefusalCase{"SeparatorFirst", {kSep, "a.bmp"}, 0},
                                         RefusalCase{"EmptyGroup", {"a.bmp", kSep, kSep}, 0},
                                         RefusalCase{"MissingFrame", {"a.bmp", "gone.bmp"}, 0},
                                         RefusalCase{"NotABmp", {"a.bmp", "bad.bmp"}, 0}),
                         [](const auto& info) { return info.param.name; });

// An empty list is refused with kEmptyListMessage rather than with another error.
TEST(DefAssemblyTest, EmptyListSaysSo) {
  const auto built = AssembleDef(Request({}), Frames{}.Reader(), kNoGauge);
  EXPECT_EQ(built.error, spritana::kEmptyListMessage);
}

// A build that succeeds writes out.def; a later build naming a missing frame fails and leaves
// out.def byte for byte, and the folder ends with exactly its three files, 1.tmp untouched.
TEST(BuildDefFileTest, WritesOnlyTheDefAndKeepsTheOldOneOnFailure) {
  fixtures::TempDir dir;
  const auto frame = dir / "f01.bmp";
  fixtures::WriteFile(frame, FrameBmp(kW, kH, Figure(kW, kH, 4)));
  // A stray work file of another program is neither packed nor removed.
  fixtures::WriteFile(dir / "1.tmp", {1, 2, 3});
  const auto def = dir / "out.def";
  std::uint32_t groups = 0;
  // BuildDefFile returns an empty string on success and reports the group count through its last
  // argument.
  ASSERT_EQ(spritana::BuildDefFile(Request({frame.string()}), def, kNoGauge, &groups), "");
  EXPECT_EQ(groups, 1u);
  const Bytes written = fixtures::ReadFile(def);
  ASSERT_TRUE(formats::ReadDefFrameTable(written).table);

  EXPECT_NE(spritana::BuildDefFile(Request({frame.string(), (dir / "gone.bmp").string()}), def,
                                   kNoGauge, &groups),
            "");
  EXPECT_EQ(fixtures::ReadFile(def), written);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1.tmp", "f01.bmp", "out.def"}));
}

// A DEF named through a link (the game's sprite linked into a work folder) is written into the
// linked file, which keeps its bits; a link to nothing is refused and creates nothing.
TEST(BuildDefFileTest, WritesThroughLinksToTheRealDef) {
  namespace fs = std::filesystem;
  fixtures::TempDir dir;
  const auto frame = dir / "f01.bmp";
  fixtures::WriteFile(frame, FrameBmp(kW, kH, Figure(kW, kH, 4)));
  fs::create_directory(dir / "game");
  const auto game = dir / "game/avwmon.def";
  fixtures::WriteFile(game, {1, 2, 3});
  fs::permissions(game, fs::perms::owner_read | fs::perms::owner_write);
  // A relative link target is resolved from the link's folder, so out.def points at
  // game/avwmon.def.
  fs::create_symlink("game/avwmon.def", dir / "out.def");
  std::uint32_t groups = 0;
  ASSERT_EQ(spritana::BuildDefFile(Request({frame.string()}), dir / "out.def", kNoGauge, &groups),
            "");
  EXPECT_TRUE(fs::is_symlink(dir / "out.def"));
  EXPECT_TRUE(formats::ReadDefFrameTable(fixtures::ReadFile(game)).table);
  // The owner read/write mode set above is kept after the write.
  EXPECT_EQ(fs::status(game).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  fs::create_symlink("gone/x.def", dir / "dangling.def");
  EXPECT_NE(
      spritana::BuildDefFile(Request({frame.string()}), dir / "dangling.def", kNoGauge, &groups)
          .find("which does not exist"),
      std::string::npos);
  // The failed build created no folder for the link's missing target.
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

// Convert onto a DEF the user may not write (directly or through a link) is refused with the
// system's reason, as a direct write would be, though the folder would let a rename replace it:
// the file keeps its bytes and no work file is left. A DEF the user may write is still built.
TEST(BuildDefFileTest, ADefTheUserMayNotWriteIsRefused) {
  namespace fs = std::filesystem;
  fixtures::TempDir dir;
  // A folder everyone may write, so a rename could replace real.def; a refusal must then come from
  // the file's own mode.
  fs::permissions(dir.path(), fs::perms::all);
  const auto frame = dir / "f01.bmp";
  fixtures::WriteFile(frame, FrameBmp(kW, kH, Figure(kW, kH, 4)));
  const auto real = dir / "real.def";
  fs::create_symlink("real.def", dir / "link.def");
  struct Case {
    const char* save;
    fs::perms perms;
    std::string error;  // empty when the DEF is built
  };
  const std::vector<Case> cases = {
      {"real.def", fs::perms::others_read | fs::perms::group_read | fs::perms::owner_read,
       "Cannot write: " + real.string() + ": Permission denied"},
      {"link.def", fs::perms::others_read | fs::perms::group_read | fs::perms::owner_read,
       "Cannot write: " + (dir / "link.def").string() + " is a symbolic link to " + real.string() +
           ": Permission denied"},
      {"link.def", fs::perms::all, ""},
  };
  for (const Case& c : cases) {
    // Each case restores the old three bytes and sets the mode; afterwards the owner gets read and
    // write back so the next WriteFile can overwrite the file.
    fixtures::WriteFile(real, {1, 2, 3});
    fs::permissions(real, c.perms);
    // The checks run inside the lambda, which returns an empty string when all pass or a text
    // naming the first that failed; found is compared with that empty string.
    const auto found = fixtures::RunAsOrdinaryUser([&] {
      std::uint32_t groups = 0;
      const std::string error =
          spritana::BuildDefFile(Request({frame.string()}), dir / c.save, kNoGauge, &groups);
      if (error != c.error) return "the build said \"" + error + "\"";
      const Bytes written = fixtures::ReadFile(real);
      if (c.error.empty() != formats::ReadDefFrameTable(written).table.has_value())
        return std::string("the DEF was not written as expected");
      if (!c.error.empty() && written != Bytes{1, 2, 3}) return std::string("the DEF changed");
      // Three entries, f01.bmp, real.def and link.def, so any work file left behind raises the
      // count.
      if (std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()) != 3)
        return std::string("a work file was left");
      return std::string();
    });
    EXPECT_EQ(found, std::optional<std::string>("")) << c.save;
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  }
}

}  // namespace
