/*
 * Checks the blocks encoder, which turns a drawn frame into a DEF frame record: a header, then a
 * table of two-byte entries, then the codes. Fixed one-row frames are compared code by code,
 * header fields are checked for a frame with blank rows above and below, an empty frame is
 * checked, and frames of several widths are decoded back to their pixel indices.
 */
#include "spritana/encode/blocks_encoder.h"

#include <gtest/gtest.h>

#include "formats/def/def_frame_header.h"
#include "frame_fixture.h"

namespace {

using common::Bytes;
using spritana::EncodeBlocksFrame;
using spritana_fixtures::DecodeRecord;
using spritana_fixtures::Draw;

// Reads the fixed-size header at the front of a record.
formats::DefFrameHeader Header(const Bytes& record) {
  return formats::DefFrameHeader::Parse(record.data());
}

// Everything after the header: the entry table followed by the codes.
Bytes Data(const Bytes& record) {
  return Bytes(record.begin() + formats::kDefFrameHeaderSize, record.end());
}

struct BlockCase {
  std::string row;  // one row of 32 pixels
  Bytes codes;
};

class BlockCodesTest : public testing::TestWithParam<BlockCase> {};

// A one-row frame: the table's two entries (start and end), then the block's codes.
TEST_P(BlockCodesTest, CodesTheBlock) {
  const Bytes record = EncodeBlocksFrame(Draw({GetParam().row})).record;
  const Bytes& codes = GetParam().codes;
  // Two little-endian entries: 4, the table's own size and where the codes start, and 4 plus the
  // code count, where they end; the byte cast holds for these short rows.
  Bytes expected = {4, 0, static_cast<std::uint8_t>(4 + codes.size()), 0};
  expected.insert(expected.end(), codes.begin(), codes.end());
  EXPECT_EQ(Data(record), expected);
  // The header's size field covers the table and codes, not the header itself.
  EXPECT_EQ(Header(record).size, expected.size());
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockCodesTest,
                         testing::Values(BlockCase{std::string(32, '4'), {159}},
                                         BlockCase{std::string(10, '#') + std::string(22, '.'),
                                                   {233, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 21}},
                                         BlockCase{"1234566" + std::string(25, '.'),
                                                   {32, 64, 96, 128, 160, 193, 24}},
                                         BlockCase{"7#" + std::string(30, '.'), {225, 7, 9, 29}}));

// Rows of only dots before the first other row are not stored: top is 5 and height 1 in a 7-row
// frame, while the stored width stays the full 32 though the only mark is in column 2.
TEST(BlocksEncoderTest, StoredRowsStartAtTheFirstVisibleRow) {
  const std::string empty(32, '.');
  const Bytes record = EncodeBlocksFrame(Draw({empty, empty, empty, empty, empty,
                                               "..#" + std::string(29, '.'), empty}))
                           .record;
  const formats::DefFrameHeader h = Header(record);
  EXPECT_EQ(h.top, 5u);
  EXPECT_EQ(h.height, 1u);
  EXPECT_EQ(h.left, 0u);
  EXPECT_EQ(h.width, 32u);
  EXPECT_EQ(h.full_width, 32u);
  EXPECT_EQ(h.full_height, 7u);
  EXPECT_EQ(h.compression, 3);
  EXPECT_EQ(Data(record), (Bytes{4, 0, 8, 0, 1, 224, 9, 28}));
}

TEST(BlocksEncoderTest, EmptyFrameIsTheHeaderAndTheLeadingEntry) {
  // With no row stored, the data is the single entry {2, 0}, and the record still decodes to 64 *
  // 2 = 128 zero indices.
  const Bytes record = EncodeBlocksFrame(Draw({std::string(64, '.'), std::string(64, '.')})).record;
  const formats::DefFrameHeader h = Header(record);
  EXPECT_EQ(h.size, 2u);
  EXPECT_EQ(h.height, 0u);
  EXPECT_EQ(Data(record), (Bytes{2, 0}));
  EXPECT_EQ(DecodeRecord(record, 64, 2), Bytes(128, 0));
}

class BlocksRoundTripTest : public testing::TestWithParam<std::uint32_t> {};

// Widths are multiples of 32, and each draws a different figure through its seed, width / 32.
TEST_P(BlocksRoundTripTest, DecodesBackPixelForPixel) {
  const std::uint32_t width = GetParam(), height = 41;
  const Bytes indices = spritana_fixtures::Figure(width, height, width / 32);
  const spritana::FramePictureResult read =
      spritana::ReadFramePicture(spritana_fixtures::FrameBmp(width, height, indices));
  ASSERT_TRUE(read.picture) << read.error;
  const spritana::EncodedFrame encoded = EncodeBlocksFrame(*read.picture);
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  EXPECT_EQ(DecodeRecord(encoded.record, width, height), indices);
}

INSTANTIATE_TEST_SUITE_P(Widths, BlocksRoundTripTest, testing::Values(32u, 64u, 96u, 160u));

}  // namespace
