/*
 * Checks how ReadDefFrameTable numbers a sprite's frames and which tables it refuses. Groups
 * builds each sprite so that every record fills its 4 x 2 canvas with its own index, and Shows
 * reads one pixel of a frame's BMP to tell which record a frame number reached. Slots 1 onward
 * follow file order, slot 0 repeats the first frame of the last group, and offsets placed up to
 * 255 bytes after the names are still found. Tables with cut or oversized fields or more than
 * 65535 frames are refused, and frame numbers beyond the count write nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "def_fixture.h"
#include "def_test_util.h"
#include "formats/def/def_frame_table.h"
#include "formats/def/def_frame_to_bmp.h"

using namespace formats;
using deftest::ReadShown;
using deftest::SolidFrame;
using fixtures::BuildDef;
using fixtures::DefBytes;
using fixtures::DefFixture;
using fixtures::DefFrameOffset;

namespace {

// A 4 x 2 sprite whose frame i (from 0) is filled with index 10 + i, in groups of the sizes
// given, frames in file order.
DefFixture Groups(const std::vector<std::size_t>& sizes) {
  DefFixture def{.width = 4, .height = 2};
  // Group ids count up from 0.
  std::uint32_t id = 0;
  for (std::size_t n : sizes) {
    fixtures::DefFixtureGroup g{.id = id++};
    for (std::size_t i = 0; i < n; ++i) {
      g.frames.push_back(def.frames.size());
      // The index is taken from the frame count before the push, so record i is filled with 10 + i
      // and named "f" followed by 10 + i.
      def.frames.push_back(SolidFrame(4, 2, static_cast<std::uint8_t>(10 + def.frames.size())));
    }
    def.groups.push_back(g);
  }
  return def;
}

// The index that fills the BMP of frame number n.
int Shows(const DefBytes& def, const DefFrameTable& table, std::uint16_t n) {
  const auto bmp = DefFrameToBmpBytes(def, table, n);
  if (!bmp.ok()) return -1;
  // -1 marks a refused conversion. Otherwise every pixel of a solid frame is the same, so the
  // bottom-right corner (3, 1) stands for the whole frame.
  return ReadShown(bmp.bytes).at(3, 1);
}

TEST(DefFrameTableTest, FramesAreNumberedInFileOrderAndZeroIsTheLastGroupsFirst) {
  // With groups of 3 and 5, slot 0 shows 13, the first record of the second group, and slots 1 to
  // 8 show 10 to 17.
  const struct {
    std::vector<std::size_t> groups;
    std::vector<int> shown;  // index shown for frame numbers 0, 1, 2, ...
  } cases[] = {
      {{4}, {10, 10, 11, 12, 13}},
      {{3, 5}, {13, 10, 11, 12, 13, 14, 15, 16, 17}},
      {{2, 0}, {10, 10, 11}},  // a group without frames does not move frame 0
  };
  for (const auto& c : cases) {
    const DefFixture fixture = Groups(c.groups);
    const DefBytes def = BuildDef(fixture);
    const auto read = ReadDefFrameTable(def);
    ASSERT_TRUE(read.table) << read.error;
    // frame_count leaves out slot 0, so it is one less than the number of slots.
    EXPECT_EQ(read.table->frame_count, c.shown.size() - 1);
    ASSERT_EQ(read.table->frames.size(), c.shown.size());
    for (std::size_t n = 0; n < c.shown.size(); ++n)
      EXPECT_EQ(Shows(def, *read.table, static_cast<std::uint16_t>(n)), c.shown[n]) << n;
    EXPECT_EQ(read.table->frames[1].name, "f10");
    EXPECT_EQ(read.table->frames[1].offset, DefFrameOffset(fixture, 0));
  }
}

TEST(DefFrameTableTest, OffsetsAFewBytesLateAreFound) {
  // Junk of up to 255 0xFF bytes before the second group's offsets must still lead to that group's
  // first record, record 2, which slot 0 also holds. Frame 5, the group's last, shows 14.
  for (std::size_t junk : {1u, 3u, 200u, 255u}) {
    DefFixture fixture = Groups({2, 3});
    fixture.groups[1].junk_before_offsets = junk;
    const DefBytes def = BuildDef(fixture);
    const auto read = ReadDefFrameTable(def);
    ASSERT_TRUE(read.table) << junk << ": " << read.error;
    EXPECT_EQ(read.table->frame_count, 5);
    EXPECT_EQ(read.table->frames[0].offset, DefFrameOffset(fixture, 2));
    EXPECT_EQ(Shows(def, *read.table, 5), 14) << junk;
  }
}

TEST(DefFrameTableTest, TwoEntriesMayShareOneRecord) {
  DefFixture fixture = Groups({2});
  // Record 1 is listed twice, so frame numbers 1 and 3 share an offset and the count is 3 with
  // only 2 records.
  fixture.groups[0].frames = {1, 0, 1};
  const DefBytes def = BuildDef(fixture);
  const auto read = ReadDefFrameTable(def);
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_EQ(read.table->frame_count, 3);
  EXPECT_EQ(read.table->frames[1].offset, read.table->frames[3].offset);
  EXPECT_EQ(Shows(def, *read.table, 3), 11);
}

TEST(DefFrameTableTest, HostileTablesAreRefused) {
  const auto good = BuildDef(Groups({2, 3}));
  // The second group starts after the 784-byte sprite header, the first group's 16-byte header and
  // 2 * (13 + 4) bytes of names and offsets, at 834.
  const std::size_t second_group = 784 + 16 + 2 * 17;
  // Returns a copy of the valid sprite with v written little-endian at byte at.
  auto with = [&](std::size_t at, std::uint32_t v) {
    DefBytes d = good;
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return d;
  };
  DefBytes late_offsets = BuildDef([] {
    DefFixture f = Groups({1});
    f.groups[0].junk_before_offsets = 256;  // beyond the search's reach
    return f;
  }());
  // The cut files end inside the 784-byte header, 8 bytes into the second group's 16-byte header,
  // or 7 bytes into the first group's second name. The patched counts ask for far more frames than
  // the file holds.
  const struct {
    const char* what;
    DefBytes def;
  } cases[] = {
      {"shorter than the header", DefBytes(good.begin(), good.begin() + 783)},
      {"256 groups", with(12, 256)},
      {"a group cut off by the end", DefBytes(good.begin(), good.begin() + second_group + 8)},
      {"a frame count beyond the file", with(second_group + 4, 0x10000000)},
      {"a frame count of 2^32 - 1", with(784 + 4, 0xFFFFFFFF)},
      {"names cut off by the end", DefBytes(good.begin(), good.begin() + 784 + 16 + 20)},
      {"offsets out of reach", late_offsets},
  };
  for (const auto& c : cases) {
    const auto read = ReadDefFrameTable(c.def);
    EXPECT_FALSE(read.table) << c.what;
    EXPECT_FALSE(read.error.empty()) << c.what;
  }
}

TEST(DefFrameTableTest, MoreThan65535FramesAreRefusedAndUpToThatCounted) {
  for (std::size_t n : {65535u, 65536u}) {
    DefFixture fixture = Groups({1});
    // One record is listed n times: 65535 entries fill the count, and one more is refused.
    fixture.groups[0].frames.assign(n, 0);
    const auto read = ReadDefFrameTable(BuildDef(fixture));
    EXPECT_EQ(read.table.has_value(), n <= 65535) << n;
    if (read.table) EXPECT_EQ(read.table->frame_count, 65535);
  }
}

TEST(DefFrameTableTest, FrameNumbersBeyondTheCountAndSpritesWithoutFramesWriteNothing) {
  const DefBytes def = BuildDef(Groups({3}));
  const auto read = ReadDefFrameTable(def);
  ASSERT_TRUE(read.table);
  // With 3 frames, numbers 4 and above have no slot. A sprite without groups has count 0, and even
  // frame 0 gives no bytes.
  EXPECT_FALSE(DefFrameToBmpBytes(def, *read.table, 4).ok());
  EXPECT_FALSE(DefFrameToBmpBytes(def, *read.table, 65535).ok());

  const DefBytes none = BuildDef(Groups({}));
  const auto empty = ReadDefFrameTable(none);
  ASSERT_TRUE(empty.table) << empty.error;
  EXPECT_EQ(empty.table->frame_count, 0);
  const auto bmp = DefFrameToBmpBytes(none, *empty.table, 0);
  EXPECT_FALSE(bmp.ok());
  EXPECT_TRUE(bmp.bytes.empty());
}

}  // namespace
