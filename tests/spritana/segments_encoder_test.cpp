/*
 * Checks the segment-compressed frame record: its header, the per-row offset table after it, how
 * transparent runs and literal pixels are split into pieces, trimming to the visible rectangle,
 * and a round trip through DecodeRecord. RowSegments cuts one stored row out of a record, so the
 * row cases can compare exact bytes.
 */
#include "spritana/encode/segments_encoder.h"

#include <gtest/gtest.h>

#include "formats/def/def_frame_header.h"
#include "frame_fixture.h"

namespace {

using common::Bytes;
using spritana::EncodeSegmentsFrame;
using spritana::FramePicture;
using spritana_fixtures::DecodeRecord;
using spritana_fixtures::Draw;

formats::DefFrameHeader Header(const Bytes& record) {
  return formats::DefFrameHeader::Parse(record.data());
}

// The segment bytes of stored row r (the record's rows follow each other).
Bytes RowSegments(const Bytes& record, std::size_t r) {
  const formats::DefFrameHeader h = Header(record);
  const std::uint8_t* table = record.data() + formats::kDefFrameHeaderSize;
  // The table holds one 32-bit offset per stored row, counted from the table's start; the last row
  // ends at h.size, which is counted the same way.
  const std::size_t from = common::GetU32(table + 4 * r);
  const std::size_t to = r + 1 < h.height ? common::GetU32(table + 4 * (r + 1)) : h.size;
  return Bytes(table + from, table + to);
}

FramePicture Filled(std::uint32_t width, std::uint32_t height, std::uint8_t index) {
  FramePicture f;
  f.width = width;
  f.height = height;
  // std::size_t{width} widens the product before multiplying, so large sizes do not wrap in 32
  // bits.
  f.pixels.assign(std::size_t{width} * height, index);
  return f;
}

struct RunCase {
  std::uint32_t width;
  Bytes segments;
};

class TransparentRowTest : public testing::TestWithParam<RunCase> {};

// A transparent row between two visible rows is stored as runs of index 0 of at most 254.
TEST_P(TransparentRowTest, SplitsIntoRunsOf254) {
  FramePicture f = Filled(GetParam().width, 3, 2);
  for (std::uint32_t x = 0; x < f.width; ++x) f.At(1, x) = 0;
  const Bytes record = EncodeSegmentsFrame(f, 1, 1).record;
  EXPECT_EQ(RowSegments(record, 1), GetParam().segments);
}

// Each pair is index 0 followed by length minus one. 254 pixels give {0, 253}; 255 give 254 then
// 1, {0, 253, 0, 0}; 300 give 254 then 46, {0, 253, 0, 45}.
INSTANTIATE_TEST_SUITE_P(Widths, TransparentRowTest,
                         testing::Values(RunCase{254, {0, 253}}, RunCase{255, {0, 253, 0, 0}},
                                         RunCase{300, {0, 253, 0, 45}}));

class LiteralRowTest : public testing::TestWithParam<std::uint32_t> {};

// Literals are split into pieces of 255; the last piece holds the rest.
TEST_P(LiteralRowTest, SplitsIntoPiecesOf255) {
  const std::uint32_t width = GetParam();
  FramePicture f = Filled(width, 1, 9);
  // 0xFF starts a literal and 0xFE is its length less one, so 255 pixels; width 256 adds a literal
  // of one, 0xFF 0x00 9.
  Bytes expected = {0xFF, 0xFE};
  expected.insert(expected.end(), 255, 9);
  if (width == 256) expected.insert(expected.end(), {0xFF, 0x00, 9});
  EXPECT_EQ(RowSegments(EncodeSegmentsFrame(f, 1, 1).record, 0), expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, LiteralRowTest, testing::Values(255u, 256u));

TEST(SegmentsEncoderTest, StoredRectangleStartsAtTheFirstVisibleRow) {
  const FramePicture f =
      Draw({"......", "......", "......", "......", "......", "..##..", "...3..", "......"});
  const Bytes record = EncodeSegmentsFrame(f, 6, 8).record;
  const formats::DefFrameHeader h = Header(record);
  EXPECT_EQ(h.top, 5u);
  EXPECT_EQ(h.height, 2u);
  EXPECT_EQ(h.left, 1u);  // one transparent column is kept on the left
  EXPECT_EQ(h.width, 3u);
  EXPECT_EQ(h.compression, 1);
  EXPECT_EQ(h.size, record.size() - formats::kDefFrameHeaderSize);
  // Row 5 stores one transparent pixel as the pair 0, 0, then a 0xFF literal of its two '#'
  // pixels, drawn as 9. Row 6 stores two transparent pixels as 0, 1 and its index-3 pixel as the
  // pair 3, 0.
  EXPECT_EQ(RowSegments(record, 0), (Bytes{0, 0, 0xFF, 1, 9, 9}));
  EXPECT_EQ(RowSegments(record, 1), (Bytes{0, 1, 3, 0}));
}

TEST(SegmentsEncoderTest, EmptyFrameIsTheHeaderAlone) {
  const Bytes record = EncodeSegmentsFrame(Filled(7, 5, 0), 7, 5).record;
  ASSERT_EQ(record.size(), formats::kDefFrameHeaderSize);
  const formats::DefFrameHeader h = Header(record);
  EXPECT_EQ(h.size, 0u);
  EXPECT_EQ(h.height, 0u);
  // With no visible row, the stored height is 0 and top equals the full height, 5.
  EXPECT_EQ(h.top, 5u);
  EXPECT_EQ(DecodeRecord(record, 7, 5), Bytes(35, 0));
}

TEST(SegmentsEncoderTest, FullSizeIsWhatTheCallerGives) {
  const formats::DefFrameHeader h = Header(EncodeSegmentsFrame(Filled(4, 4, 9), 20, 30).record);
  EXPECT_EQ(h.full_width, 20u);
  EXPECT_EQ(h.full_height, 30u);
}

class SegmentsRoundTripTest : public testing::TestWithParam<std::uint32_t> {};

// Every frame decodes back pixel for pixel, odd widths included.
TEST_P(SegmentsRoundTripTest, DecodesBackPixelForPixel) {
  // Widths such as 255, 257 and 301 cross the 254-pixel run and 255-pixel literal split points;
  // odd widths such as 1, 3 and 5 are covered as well.
  const std::uint32_t width = GetParam(), height = 37;
  const Bytes indices = spritana_fixtures::Figure(width, height, width);
  const spritana::FramePictureResult read =
      spritana::ReadFramePicture(spritana_fixtures::FrameBmp(width, height, indices));
  ASSERT_TRUE(read.picture) << read.error;
  const Bytes record = EncodeSegmentsFrame(*read.picture, 1, 1).record;
  EXPECT_EQ(DecodeRecord(record, width, height), indices);
}

INSTANTIATE_TEST_SUITE_P(Widths, SegmentsRoundTripTest,
                         testing::Values(1u, 3u, 5u, 31u, 33u, 255u, 257u, 301u, 640u));

}  // namespace
