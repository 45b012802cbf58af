/*
 * Checks the fixed-size DEF records. Header, group and frame header each parse a patterned buffer
 * and serialize it back byte for byte. Serializing puts each field at its expected offset. Frame
 * names are cut to their 13-byte field without touching the byte after it, and only compression
 * codes 0 to 3 convert.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/bytes.h"
#include "formats/def/def_compression.h"
#include "formats/def/def_frame_header.h"
#include "formats/def/def_group.h"
#include "formats/def/def_header.h"
#include "support/picture_fixture.h"

using namespace formats;
using fixtures::Pattern;

namespace {

template <typename T, std::size_t N>
void ExpectRoundTrip(const std::vector<std::uint8_t>& bytes) {
  ASSERT_EQ(bytes.size(), N);
  // Filling out with 0xAA means any byte that Serialize leaves unwritten differs from the input,
  // unless that input byte is itself 0xAA.
  std::vector<std::uint8_t> out(N, 0xAA);
  T::Parse(bytes.data()).Serialize(out.data());
  EXPECT_EQ(out, bytes);
}

TEST(DefTypesTest, ParseThenSerializeGivesTheSameBytes) {
  ExpectRoundTrip<DefHeader, kDefHeaderSize>(Pattern(kDefHeaderSize, 3));
  ExpectRoundTrip<DefGroup, kDefGroupSize>(Pattern(kDefGroupSize, 4));
  ExpectRoundTrip<DefFrameHeader, kDefFrameHeaderSize>(Pattern(kDefFrameHeaderSize, 5));
}

TEST(DefTypesTest, FieldsSitAtTheirOffsets) {
  std::vector<std::uint8_t> bytes(kDefHeaderSize, 0);
  DefHeader h{.type = 0x42, .width = 64, .height = 48, .group_count = 3};
  h.palette[0] = 9;
  // The palette follows four u32 fields, so it starts at offset 16 and entry 767 lands at 16 + 767
  // = 783.
  h.palette[767] = 7;
  h.Serialize(bytes.data());
  EXPECT_EQ(common::GetU32(&bytes[0]), 0x42u);
  EXPECT_EQ(common::GetU32(&bytes[4]), 64u);
  EXPECT_EQ(common::GetU32(&bytes[8]), 48u);
  EXPECT_EQ(common::GetU32(&bytes[12]), 3u);
  EXPECT_EQ(bytes[16], 9);
  EXPECT_EQ(bytes[783], 7);

  std::uint8_t frame[kDefFrameHeaderSize];
  DefFrameHeader{.size = 1,
                 .compression = -1,
                 .full_width = 3,
                 .full_height = 4,
                 .width = 5,
                 .height = 6,
                 .left = 7,
                 .top = 8}
      .Serialize(frame);
  // compression is signed, so -1 stored at offset 4 must read back as -1 through both GetI32 and
  // Parse.
  EXPECT_EQ(common::GetI32(frame + 4), -1);
  EXPECT_EQ(DefFrameHeader::Parse(frame).compression, -1);
  // top is the eighth u32 field (size, compression, full_width, full_height, width, height, left,
  // top), so it sits at 7 * 4 = 28.
  EXPECT_EQ(common::GetU32(frame + 28), 8u);
}

TEST(DefTypesTest, FrameNamesStopAtNulAndNeverPassThirteenBytes) {
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {{"", ""},
               {"AB01.PCX", "AB01.PCX"},
               {"EXACTLY13.PCX", "EXACTLY13.PCX"},
               {"FOURTEEN14.PCX", "FOURTEEN14.PC"}};
  for (const auto& c : cases) {
    // FOURTEEN14.PCX has 14 characters and must come back as its first 13. EXACTLY13.PCX fills the
    // field with no room for a NUL, so parsing must stop at the field's end as well as at a NUL.
    std::uint8_t field[kDefFrameNameSize + 1];
    field[kDefFrameNameSize] = 'Z';  // must stay outside the name
    SerializeDefFrameName(c.name, field);
    EXPECT_EQ(ParseDefFrameName(field), c.stored) << c.name;
    EXPECT_EQ(field[kDefFrameNameSize], 'Z');
  }
}

TEST(DefTypesTest, OnlyCompressionsZeroToThreeAreKnown) {
  // 0x7FFFFFFF checks that the top of the int range is refused along with -1 and 4.
  for (int v : {-1, 4, 0x7FFFFFFF}) EXPECT_FALSE(ToDefCompression(v)) << v;
  for (int v = 0; v <= 3; ++v) EXPECT_EQ(static_cast<int>(*ToDefCompression(v)), v);
}

}  // namespace
