/*
 * Checks EncodeFrameRecord, which turns a frame's BMP bytes and FrameSettings into one DEF frame
 * record. Records are decoded with the archive side's decoder and compared pixel by pixel.
 * Refusals must leave the record empty and prefix the reason with the frame's name. Other tests
 * cover frames smaller than the shared canvas, cropping or padding to a fixed size, shadow and
 * light border, and raw 32 x 32 frames.
 */
#include "spritana/encode/frame_record.h"

#include <gtest/gtest.h>

#include "formats/def/def_frame_header.h"
#include "frame_fixture.h"
#include "support/picture_fixture.h"

namespace {

using common::Bytes;
using formats::DefCompression;
using spritana::EncodeFrameRecord;
using spritana::FrameSettings;
using spritana_fixtures::DecodeRecord;
using spritana_fixtures::FrameBmp;

// The first frame's size and the canvas both equal the given size, with the first size cast to 16
// bits.
FrameSettings Plain(DefCompression compression, std::uint32_t width, std::uint32_t height) {
  return {.compression = compression,
          .shadow = false,
          .light_border = false,
          .fixed_size = std::nullopt,
          .first_width = static_cast<std::uint16_t>(width),
          .first_height = static_cast<std::uint16_t>(height),
          .canvas = {width, height}};
}

// The header sits at the record's start and carries the full width and height checked below.
formats::DefFrameHeader Header(const Bytes& record) {
  return formats::DefFrameHeader::Parse(record.data());
}

struct RefusalCase {
  const char* name;
  FrameSettings settings;
  Bytes bmp;
  const char* error;
};

class RefusedFrameTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedFrameTest, IsRefusedNamingTheFrame) {
  const spritana::EncodedFrame encoded =
      EncodeFrameRecord(GetParam().bmp, GetParam().settings, "walk03.bmp");
  EXPECT_TRUE(encoded.record.empty());
  EXPECT_EQ(encoded.error, GetParam().error);
}

// Every pixel is index 200, so no pixel is transparent.
Bytes Literals(std::uint32_t width, std::uint32_t height) {
  return FrameBmp(width, height, Bytes(std::size_t{width} * height, 200));
}

// 256 is a multiple of 32, so the second case is refused only for its 64000 pixels overflowing
// 16-bit block offsets. NotABmp and TrueColour show the reader's own message after the frame
// prefix.
INSTANTIATE_TEST_SUITE_P(
    Frames, RefusedFrameTest,
    testing::Values(
        RefusalCase{"BlocksWidthNotMultipleOf32", Plain(DefCompression::kBlockCodes, 64, 4),
                    Literals(33, 4),
                    "Cannot encode frame walk03.bmp: its width of 33 pixels is not a multiple of "
                    "32, which compression 3 needs"},
        RefusalCase{"BlocksBeyond16BitOffsets", Plain(DefCompression::kBlockCodes, 256, 250),
                    Literals(256, 250),
                    "Cannot encode frame walk03.bmp: its blocks need more than 65535 bytes, "
                    "beyond the 16-bit offsets of compression 3"},
        RefusalCase{"RawNot32By32", Plain(DefCompression::kRaw, 32, 32), Literals(32, 31),
                    "Cannot encode frame walk03.bmp: it is 32 x 31 pixels; compression 0 holds "
                    "only 32 x 32"},
        RefusalCase{"LargerThanCanvas", Plain(DefCompression::kSegments, 20, 20), Literals(21, 20),
                    "Cannot encode frame walk03.bmp: it is 21 x 20 pixels, larger than the "
                    "sprite's canvas of 20 x 20"},
        RefusalCase{"RowCodes", Plain(DefCompression::kRowCodes, 4, 4), Literals(4, 4),
                    "Cannot encode frame walk03.bmp: compression 2 has no encoder"},
        RefusalCase{"NotABmp", Plain(DefCompression::kSegments, 4, 4), Bytes(100, 1),
                    "Cannot encode frame walk03.bmp: Not a BMP picture"},
        RefusalCase{"TrueColour", Plain(DefCompression::kSegments, 4, 4),
                    fixtures::MakeBmp({.width = 2, .height = 2, .bits = 24}, Bytes(12, 1), {}),
                    "Cannot encode frame walk03.bmp: Unsupported BMP: 24 bits per pixel (sprite "
                    "frames have 8)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frames of one sprite differ in size: each is encoded from its own header and decodes
// back onto the shared canvas.
TEST(FrameRecordTest, EachFrameKeepsItsOwnSize) {
  const std::uint32_t sizes[][2] = {{40, 30}, {17, 9}, {33, 30}, {40, 1}};
  for (DefCompression compression : {DefCompression::kSegments, DefCompression::kBlockCodes}) {
    for (const auto& size : sizes) {
      // Widths 17 and 33 would break the multiple-of-32 rule, so block codes use 32 and only
      // heights vary.
      const std::uint32_t w = compression == DefCompression::kBlockCodes ? 32 : size[0];
      // Seeding with the original width keeps 40 x 30 and 33 x 30 distinct after both become 32 x
      // 30.
      const Bytes indices = spritana_fixtures::Figure(w, size[1], size[0]);
      const spritana::EncodedFrame encoded =
          EncodeFrameRecord(FrameBmp(w, size[1], indices), Plain(compression, 40, 30), "f");
      ASSERT_TRUE(encoded.ok()) << encoded.error;
      const Bytes canvas = DecodeRecord(encoded.record, 40, 30);
      for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x) {
          // Inside the frame's rectangle the canvas must hold the figure; elsewhere on the 40 x 30
          // canvas it must be 0.
          const std::uint8_t want =
              y < size[1] && x < w ? indices[std::size_t{y} * w + x] : std::uint8_t{0};
          ASSERT_EQ(canvas[std::size_t{y} * 40 + x], want)
              << w << "x" << size[1] << " at " << x << "," << y;
        }
    }
  }
}

struct CropCase {
  const char* name;
  DefCompression compression;
  std::uint32_t width, height;  // of the frame
  spritana::FrameSize fixed;
};

class CroppedFrameTest : public testing::TestWithParam<CropCase> {};

// A cropped frame decodes to the top-left corner of the picture, transparent beyond it.
TEST_P(CroppedFrameTest, DecodesToTheTopLeftCorner) {
  const CropCase& c = GetParam();
  const Bytes indices = spritana_fixtures::Figure(c.width, c.height, 5);
  FrameSettings settings = Plain(c.compression, c.fixed.width, c.fixed.height);
  settings.fixed_size = c.fixed;
  // A first size of 7 x 9, unlike the fixed size, lets the header check tell the two apart.
  settings.first_width = 7;
  settings.first_height = 9;
  const spritana::EncodedFrame encoded =
      EncodeFrameRecord(FrameBmp(c.width, c.height, indices), settings, "f");
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  const Bytes canvas = DecodeRecord(encoded.record, c.fixed.width, c.fixed.height);
  for (std::uint32_t y = 0; y < c.fixed.height; ++y)
    for (std::uint32_t x = 0; x < c.fixed.width; ++x) {
      // A smaller frame leaves 0 beyond its edge; a larger one is compared only within the fixed
      // size, where its cropped part must be absent.
      const std::uint8_t want =
          y < c.height && x < c.width ? indices[std::size_t{y} * c.width + x] : std::uint8_t{0};
      ASSERT_EQ(canvas[std::size_t{y} * c.fixed.width + x], want) << x << "," << y;
    }
  const formats::DefFrameHeader h = Header(encoded.record);
  if (c.compression == DefCompression::kSegments) {
    // The full size stays the first frame's even when the canvas is cropped.
    EXPECT_EQ(h.full_width, 7u);
    EXPECT_EQ(h.full_height, 9u);
  } else {
    EXPECT_EQ(h.full_width, c.fixed.width);
    EXPECT_EQ(h.full_height, c.fixed.height);
  }
}

// BlocksSmaller is 70 wide, not a multiple of 32, yet it encodes, because cropping to 64 happens
// before the width rule is applied.
INSTANTIATE_TEST_SUITE_P(
    Crops, CroppedFrameTest,
    testing::Values(CropCase{"SegmentsSmaller", DefCompression::kSegments, 45, 50, {31, 20}},
                    CropCase{"SegmentsLarger", DefCompression::kSegments, 13, 11, {40, 30}},
                    CropCase{"BlocksSmaller", DefCompression::kBlockCodes, 70, 50, {64, 20}},
                    CropCase{"BlocksLarger", DefCompression::kBlockCodes, 20, 11, {64, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameRecordTest, ShadowAndBorderAreEncoded) {
  const spritana_fixtures::Drawing figure = {"........", "..######", ".....#..", ".....#..",
                                             ".....#..", ".....#..", ".....#..", "........"};
  const Bytes bmp = FrameBmp(figure);
  FrameSettings settings = Plain(DefCompression::kSegments, 8, 8);
  settings.shadow = true;
  settings.light_border = true;
  // PrepareFrame's shadowed and bordered picture is the result the record must decode to.
  const spritana::FramePictureResult prepared = spritana::PrepareFrame(bmp, settings, "f");
  ASSERT_TRUE(prepared.picture) << prepared.error;
  const Bytes expected = spritana_fixtures::Indices(spritana_fixtures::Drawn(*prepared.picture));
  // Shadow and border must really change the figure, or the comparison below would prove nothing.
  EXPECT_NE(expected, spritana_fixtures::Indices(figure));
  const spritana::EncodedFrame encoded = EncodeFrameRecord(bmp, settings, "f");
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  EXPECT_EQ(DecodeRecord(encoded.record, 8, 8), expected);
}

TEST(FrameRecordTest, RawFrameIsTakenAsItIs) {
  const Bytes indices = spritana_fixtures::Figure(32, 32, 9);
  FrameSettings settings = Plain(DefCompression::kRaw, 32, 32);
  settings.shadow = true;
  const spritana::EncodedFrame encoded =
      EncodeFrameRecord(FrameBmp(32, 32, indices), settings, "f");
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  // Shadow is set, yet the raw frame decodes to the BMP's indices unchanged.
  EXPECT_EQ(DecodeRecord(encoded.record, 32, 32), indices);
}

}  // namespace
