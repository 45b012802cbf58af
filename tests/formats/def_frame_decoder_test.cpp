/*
 * Checks the DEF frame decoder and its BMP writer end to end. Each test builds a sprite with the
 * fixture builders, reads its frame table with ReadDefFrameTable, turns frame number 1 (the first
 * record in file order) into BMP bytes, and reads the pixels back with ReadShown, which is
 * separate from the project's BMP reader. The tests cover segment, row-code, block-code and raw
 * frames, the BMP header fields, clipping at each edge, and inputs that must be refused with no
 * bytes produced. Two tests call DecodeDefFrame directly to read its DefDecodeCost counters, and a
 * fixture runs the same conversion through a TLOD archive written to a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "def_fixture.h"
#include "def_test_util.h"
#include "formats/def/def_frame_decoder.h"
#include "formats/def/def_frame_table.h"
#include "formats/def/def_frame_to_bmp.h"
#include "formats/lod/Lod.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

using namespace formats;
using deftest::OneFrame;
using deftest::ReadShown;
using deftest::Shown;
using deftest::SolidFrame;
using fixtures::BlockCodeData;
using fixtures::BuildDef;
using fixtures::DefBytes;
using fixtures::DefFixture;
using fixtures::DefFixtureFrame;
using fixtures::Pattern;
using fixtures::RowCodeData;
using fixtures::SegmentData;

namespace {

// Builds the sprite and converts frame number 1. If the table fails to read, the result is a
// failed PictureBytes carrying the table's error, so callers check a single result.
PictureBytes Frame1(const DefFixture& fixture) {
  const DefBytes def = BuildDef(fixture);
  const auto read = ReadDefFrameTable(def);
  if (!read.table) return PictureBytes::Fail(read.error);
  return DefFrameToBmpBytes(def, *read.table, 1);
}

Shown Decoded(const DefFixture& fixture) {
  const auto bmp = Frame1(fixture);
  EXPECT_TRUE(bmp.ok()) << bmp.message;
  // On failure an empty Shown is returned, so the pixel comparison fails instead of reading past
  // an empty byte vector.
  return bmp.ok() ? ReadShown(bmp.bytes) : Shown{};
}

DefBytes Literal(const DefBytes& pixels) {
  // A literal segment is the 0xFF marker, a byte holding the pixel count minus one, then the
  // pixels. For example, 20 pixels give {0xFF, 19, ...}, and counts of 1 to 256 fit.
  DefBytes seg{0xFF, static_cast<std::uint8_t>(pixels.size() - 1)};
  seg.insert(seg.end(), pixels.begin(), pixels.end());
  return seg;
}

TEST(DefFrameDecoderTest, SegmentFramePlacesItsRectangleOnTheCanvas) {
  std::vector<DefBytes> rows;
  for (std::uint8_t r = 0; r < 30; ++r) rows.push_back(Literal(Pattern(20, r)));
  const auto bmp = Frame1(OneFrame(
      64, 64, {.width = 20, .height = 30, .left = 10, .top = 5, .data = SegmentData(rows)}));
  ASSERT_TRUE(bmp.ok()) << bmp.message;
  // 1078 is the 14-byte file header, the 40-byte info header and 256 four-byte palette entries. A
  // 64-pixel row needs no padding, so the pixels add exactly 64 * 64 bytes.
  EXPECT_EQ(bmp.bytes.size(), 64u * 64 + 1078);
  EXPECT_EQ(common::GetU32(&bmp.bytes[2]), 64u * 64 + 1078);
  const Shown s = ReadShown(bmp.bytes);
  ASSERT_EQ(s.width, 64u);
  ASSERT_EQ(s.height, 64u);
  for (std::uint32_t y = 0; y < 64; ++y)
    for (std::uint32_t x = 0; x < 64; ++x) {
      // The 20 x 30 rectangle at (10, 5) covers columns 10 to 29 and rows 5 to 34. Canvas row y
      // shows stored row y - 5, and everything outside stays index 0.
      const bool inside = x >= 10 && x < 30 && y >= 5 && y < 35;
      const int want = inside ? Pattern(20, static_cast<std::uint8_t>(y - 5))[x - 10] : 0;
      ASSERT_EQ(s.at(x, y), want) << x << "," << y;
    }
}

TEST(DefFrameDecoderTest, HeaderFieldsAndPaletteOfTheBmp) {
  DefFixture fixture = OneFrame(30, 3, SolidFrame(30, 3, 9));
  fixture.palette = Pattern(768, 2);
  const auto bmp = Frame1(fixture);
  ASSERT_TRUE(bmp.ok()) << bmp.message;
  const DefBytes& b = bmp.bytes;
  ASSERT_EQ(b.size(), 32u * 3 + 1078);  // rows of 30 pixels and 2 zero bytes
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(common::GetU32(&b[2]), 32u * 3 + 1078);
  EXPECT_EQ(common::GetU32(&b[6]), 0u);
  EXPECT_EQ(common::GetU32(&b[10]), 1078u);
  EXPECT_EQ(common::GetU32(&b[14]), 40u);
  EXPECT_EQ(common::GetI32(&b[18]), 30);
  EXPECT_EQ(common::GetI32(&b[22]), 3);
  EXPECT_EQ(common::GetU16(&b[26]), 1);
  EXPECT_EQ(common::GetU16(&b[28]), 8);
  EXPECT_EQ(common::GetU32(&b[30]), 0u);
  EXPECT_EQ(common::GetU32(&b[34]), 0u);  // image size
  EXPECT_EQ(common::GetI32(&b[38]), 65536);
  EXPECT_EQ(common::GetI32(&b[42]), 65536);
  EXPECT_EQ(common::GetU32(&b[46]), 256u);
  EXPECT_EQ(common::GetU32(&b[50]), 0u);
  for (std::size_t i = 0; i < 256; ++i) {
    // The DEF palette holds RGB triples while the BMP palette holds blue, green, red and a zero
    // byte, so entry i takes bytes 3i+2, 3i+1 and 3i in that order.
    EXPECT_EQ(b[54 + 4 * i], fixture.palette[3 * i + 2]);
    EXPECT_EQ(b[54 + 4 * i + 1], fixture.palette[3 * i + 1]);
    EXPECT_EQ(b[54 + 4 * i + 2], fixture.palette[3 * i]);
    EXPECT_EQ(b[54 + 4 * i + 3], 0);
  }
  for (std::size_t row = 0; row < 3; ++row) {
    // Column 29 is the last pixel of each 30-pixel row, and columns 30 and 31 are the padding that
    // brings the stride to 32.
    EXPECT_EQ(b[1078 + row * 32 + 29], 9);
    EXPECT_EQ(b[1078 + row * 32 + 30] | b[1078 + row * 32 + 31], 0);
  }
}

TEST(DefFrameDecoderTest, SegmentLengthsCoverOneTo256Pixels) {
  const DefBytes lit256 = Pattern(256, 4);
  // A run is an index byte other than 0xFF followed by the count minus one. So {6, 255} paints 256
  // pixels of 6 and {3, 1} paints two of 3, and the cases reach both ends of the one-byte count.
  const struct {
    const char* what;
    DefBytes row;
    std::uint32_t width;
    DefBytes want;
  } cases[] = {
      {"one literal", {0xFF, 0, 77}, 1, {77}},
      {"a run of 256", {6, 255}, 256, DefBytes(256, 6)},
      {"256 literals", Literal(lit256), 256, lit256},
      {"a run, then a literal", {3, 1, 0xFF, 0, 200}, 3, {3, 3, 200}},
  };
  for (const auto& c : cases) {
    const Shown s = Decoded(
        OneFrame(c.width, 1, {.width = c.width, .height = 1, .data = SegmentData({c.row})}));
    EXPECT_EQ(s.pixels, c.want) << c.what;
  }
}

TEST(DefFrameDecoderTest, RowAndBlockCodesPaintTheirClasses) {
  // 10 pixels of class 1, then 22 of class 5; then in a second row 2 literals and 30 zeros.
  const DefBytes row0{0x20 | 9, 0xA0 | 21};
  const DefBytes row1{0xE0 | 1, 40, 41, 29};
  // A code byte holds the class in its top three bits and the count minus one in its low five. For
  // example, 0x20 | 9 is 10 pixels of class 1 and 0xE0 | 1 is two literal pixels. Compression 3
  // paints a run with its class number, compression 2 with index 2, and class 0 is 0 in both.
  DefBytes want2(64, 0), want3(64, 0);
  for (int x = 0; x < 32; ++x) {
    want2[x] = 2;
    want3[x] = x < 10 ? 1 : 5;
  }
  want2[32] = want3[32] = 40;
  want2[33] = want3[33] = 41;
  const Shown two = Decoded(OneFrame(
      32, 2, {.compression = 2, .width = 32, .height = 2, .data = RowCodeData({row0, row1})}));
  const Shown three = Decoded(OneFrame(
      32, 2,
      {.compression = 3, .width = 32, .height = 2, .data = BlockCodeData({{row0}, {row1}})}));
  EXPECT_EQ(two.pixels, want2);
  EXPECT_EQ(three.pixels, want3);
}

TEST(DefFrameDecoderTest, BlockCodesFindEachRowByItsFirstBlock) {
  // Two blocks a row, the frame one row down on a 64 x 3 canvas.
  const std::vector<std::vector<DefBytes>> rows{{{0x60 | 31}, {0x80 | 15, 0xC0 | 15}},
                                                {{0xE0 | 0, 99, 30}, {0x1F}}};
  const Shown s = Decoded(OneFrame(
      64, 3, {.compression = 3, .width = 64, .height = 2, .top = 1, .data = BlockCodeData(rows)}));
  // The frame starts one canvas row down, so its row 0 fills canvas bytes 64 to 127 with 32 pixels
  // of class 3, 16 of class 4 and 16 of class 6. The single literal 99 of its row 1 lands at byte
  // 128, and the class 0 codes after it leave zeros.
  DefBytes want(64 * 3, 0);
  for (int x = 0; x < 32; ++x) want[64 + x] = 3;
  for (int x = 32; x < 48; ++x) want[64 + x] = 4;
  for (int x = 48; x < 64; ++x) want[64 + x] = 6;
  want[128] = 99;
  EXPECT_EQ(s.pixels, want);
}

TEST(DefFrameDecoderTest, RawFrameFillsTheCanvasAndItsRowsArePadded) {
  // A raw frame is copied from the canvas's top-left corner regardless of left and top. With w =
  // 30 the first 960 of the 1024 bytes are shown, and each BMP row is padded to (30 + 3) / 4 * 4 =
  // 32 bytes.
  for (std::uint32_t w : {32u, 30u}) {
    const DefBytes raw = Pattern(1024, 8);
    const auto bmp = Frame1(OneFrame(
        w, 32, {.compression = 0, .width = w, .height = 32, .left = 5, .top = 5, .data = raw}));
    ASSERT_TRUE(bmp.ok()) << bmp.message;
    EXPECT_EQ(bmp.bytes.size(), (w + 3) / 4 * 4 * 32 + 1078) << w;
    EXPECT_EQ(ReadShown(bmp.bytes).pixels, DefBytes(raw.begin(), raw.begin() + w * 32)) << w;
  }
}

TEST(DefFrameDecoderTest, ShiftedSpriteKindDrawsFromTheCornerAndLeavesThreeRowsOut) {
  // Each row is the 4-pixel literal 1, 2, 3, 4. The header's 1 x 1 rectangle at (50, 50) lies off
  // the 4 x 8 canvas, so anything drawn shows this kind ignores it, and only the top 5 of the 8
  // rows are painted.
  std::vector<DefBytes> rows(5, DefBytes{0xFF, 3, 1, 2, 3, 4});
  DefBytes data = SegmentData(rows);
  // The five i32 offsets take 20 bytes, so row 0 starts 20 bytes in. Raised to 28, the offset
  // still lands on row 0 when counted from 8 bytes earlier.
  data[0] += 8;  // its segment offsets count from 8 bytes before the frame data
  DefFixture fixture =
      OneFrame(4, 8, {.width = 1, .height = 1, .left = 50, .top = 50, .data = data});
  fixture.type = 0x99;
  const Shown s = Decoded(fixture);
  DefBytes want(4 * 8, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) want[y * 4 + x] = static_cast<std::uint8_t>(x + 1);
  EXPECT_EQ(s.pixels, want);
}

TEST(DefFrameDecoderTest, FramesWithoutVisiblePixelsAreBlank) {
  for (int compression : {1, 2, 3}) {
    // The record is the header alone and ends the file.
    const Shown s =
        Decoded(OneFrame(32, 4, {.compression = compression, .width = 32, .height = 0}));
    EXPECT_EQ(s.pixels, DefBytes(32 * 4, 0)) << compression;
  }
}

TEST(DefFrameDecoderTest, ARunReachingJustPastTheCanvasIsKept) {
  // The last row's run goes 100 pixels beyond the canvas: it is cut there, not refused.
  const Shown s =
      Decoded(OneFrame(4, 2, {.width = 4, .height = 1, .top = 1, .data = SegmentData({{3, 103}})}));
  // {3, 103} is 104 pixels of 3. The frame row is canvas row 1, so only its first 4 pixels appear
  // and row 0 stays blank.
  EXPECT_EQ(s.pixels, (DefBytes{0, 0, 0, 0, 3, 3, 3, 3}));
}

// Wraps OneFrame with the frame fields in order and a 64 x 64 canvas unless another is given, so
// each refused case fits on one line.
DefFixture Hostile(int compression, std::uint32_t width, std::uint32_t height, std::uint32_t left,
                   std::uint32_t top, DefBytes data, std::uint32_t canvas_w = 64,
                   std::uint32_t canvas_h = 64) {
  return OneFrame(canvas_w, canvas_h,
                  {.compression = compression,
                   .width = width,
                   .height = height,
                   .left = left,
                   .top = top,
                   .data = std::move(data)});
}

TEST(DefFrameDecoderTest, HostileFramesAreRefusedWithNothingProduced) {
  const DefBytes row = Literal(Pattern(8));
  // Each broken table patches one byte of a valid layout. Cutting drops the last segment byte,
  // setting the top byte of the i32 row offset to 0x80 makes it negative, setting its third byte
  // to 0x10 puts it over 1 MiB out, and 0x40 in the high byte of the u16 row-code offset puts it
  // over 16 KiB out.
  DefBytes cut = SegmentData({row});
  cut.resize(cut.size() - 1);
  DefBytes negative = SegmentData({row});
  negative[3] = 0x80;
  DefBytes beyond = SegmentData({row});
  beyond[2] = 0x10;
  DefBytes row_table_beyond = RowCodeData({{0x1F}});
  row_table_beyond[1] = 0x40;
  // Among the cases, width 40 is not a whole number of 32-pixel blocks, and a 64-wide row given
  // one 32-pixel code runs out of codes. The raw frames hold 1000 and 1024 bytes for canvases of
  // 1024 and 2048 pixels, and the last canvas would need 4 GiB.
  const struct {
    const char* what;
    DefFixture def;
  } cases[] = {
      {"compression 4", Hostile(4, 8, 1, 0, 0, SegmentData({row}))},
      {"compression -1", Hostile(-1, 8, 1, 0, 0, SegmentData({row}))},
      {"segments cut short", Hostile(1, 8, 1, 0, 0, cut)},
      {"more rows than segments", Hostile(1, 8, 5, 0, 0, SegmentData({row}))},
      {"negative row offset", Hostile(1, 8, 1, 0, 0, negative)},
      {"row offset beyond the file", Hostile(1, 8, 1, 0, 0, beyond)},
      {"row table missing", Hostile(1, 8, 1, 0, 0, {})},
      {"literal past the end", Hostile(1, 8, 1, 0, 0, SegmentData({{0xFF, 200, 1, 2}}))},
      {"block codes 40 wide", Hostile(3, 40, 1, 0, 0, BlockCodeData({{{0x1F}, {0x07}}}))},
      {"row codes past the end", Hostile(2, 64, 1, 0, 0, RowCodeData({{0x1F}}))},
      {"row table beyond the file", Hostile(2, 32, 1, 0, 0, row_table_beyond)},
      {"raw frame too short", Hostile(0, 32, 32, 0, 0, Pattern(1000), 32, 32)},
      {"raw frame on a large canvas", Hostile(0, 32, 32, 0, 0, Pattern(1024), 64, 32)},
      {"empty canvas", Hostile(1, 8, 1, 0, 0, SegmentData({row}), 0, 64)},
      {"canvas of gigabytes", Hostile(1, 8, 1, 0, 0, SegmentData({row}), 65536, 65536)},
  };
  for (const auto& c : cases) {
    const auto bmp = Frame1(c.def);
    EXPECT_FALSE(bmp.ok()) << c.what;
    // A refusal must leave the bytes empty as well as report failure, so no partial BMP can be
    // written.
    EXPECT_TRUE(bmp.bytes.empty()) << c.what;
  }
}

TEST(DefFrameDecoderTest, PartsOfAFrameOffTheCanvasAreLeftOut) {
  const DefBytes row = Literal(Pattern(8));
  // Each frame lies wholly off the 64 x 64 canvas, some at positions near the 32-bit limits.
  // Decoding must still succeed and leave the canvas blank. 0x3F is one 32-pixel code of class 1.
  const struct {
    const char* what;
    DefFixture def;
  } cases[] = {
      {"left far outside", Hostile(1, 8, 1, 0xFFFFFFF0, 0, SegmentData({row}))},
      {"top far outside", Hostile(1, 8, 1, 0, 0x7FFFFFFF, SegmentData({row}))},
      {"rows below the canvas", Hostile(1, 8, 1, 0, 68, SegmentData({row}))},
      {"row codes right of the canvas", Hostile(2, 32, 1, 64, 0, RowCodeData({{0x3F}}))},
      {"block codes below the canvas", Hostile(3, 32, 1, 0, 64, BlockCodeData({{{0x3F}}}))},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.def).pixels, DefBytes(64 * 64, 0)) << c.what;
}

// Every row of the frame points at the same 128 codes of 32 pixels, enough for a row 4096
// pixels wide: read over the frame's whole width, each of the 200 rows would store 4096
// pixels from the same few bytes. Clipped to the 64 x 64 canvas, each row shown reads its
// table entry and two codes and stores 64 pixels; the rows below the canvas are not read.
TEST(DefFrameDecoderTest, RowsSharingTheirCodesCostNoMoreThanTheCanvas) {
  constexpr std::uint32_t kCanvas = 64, kFrameWidth = 4096, kRows = 200;
  const DefBytes codes(kFrameWidth / 32, 0x3F);  // class 1, 32 pixels
  for (int compression : {2, 3}) {
    SCOPED_TRACE(compression);
    // Compression 2 needs one table entry per row and compression 3 one per 32-pixel block, so
    // compression 3 needs 200 * 128 = 25600 entries.
    const std::size_t entries = compression == 2 ? kRows : kRows * (kFrameWidth / 32);
    const DefFixture fixture = OneFrame(kCanvas, kCanvas,
                                        {.compression = compression,
                                         .width = kFrameWidth,
                                         .height = kRows,
                                         .data = fixtures::SharedCodeData(entries, codes)});
    const DefBytes def = BuildDef(fixture);
    const auto read = ReadDefFrameTable(def);
    ASSERT_TRUE(read.table) << read.error;
    common::Bytes canvas;
    DefDecodeCost cost;
    ASSERT_EQ(DecodeDefFrame(def, read.table->header, read.table->frames[1].offset, canvas, cost),
              "");
    EXPECT_EQ(cost.pixels_stored, kCanvas * kCanvas);
    // Each of the 64 shown rows reads a 2-byte entry and 64 / 32 = 2 one-byte codes, so 64 * 4 =
    // 256 bytes in all.
    EXPECT_EQ(cost.bytes_read, kCanvas * (2 + kCanvas / 32));
    // Only the first 64 * 64 canvas bytes are compared. Class 1 shows as index 2 under compression
    // 2 and as 1 under compression 3.
    EXPECT_EQ(DefBytes(canvas.begin(), canvas.begin() + kCanvas * kCanvas),
              DefBytes(kCanvas * kCanvas, compression == 2 ? 2 : 1));
  }
}

TEST(DefFrameDecoderTest, FrameOffsetOutsideTheFileIsRefused) {
  // SolidFrame(4, 2, 1) stores two i32 offsets and two 2-byte runs, 12 data bytes after the
  // 32-byte header. The record is 44 bytes, and dropping 20 leaves 24.
  DefBytes def = BuildDef(OneFrame(4, 2, SolidFrame(4, 2, 1)));
  // The offset of the only frame, right after its name; it still points at a compression
  // field that passes the offset search, but the record is cut off.
  def.resize(def.size() - 20);
  const auto read = ReadDefFrameTable(def);
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_FALSE(DefFrameToBmpBytes(def, *read.table, 1).ok());
}

class DefFrameToBmpLodTest : public ::testing::Test {
 protected:
  // Writes a LOD archive of the given entries into the temporary directory and reads its
  // directory. ExtractEntry then picks entries by their order in this list.
  void Open(const std::vector<fixtures::LodFixtureEntry>& entries) {
    lod_.FileName = dir_ / "sprites.lod";
    fixtures::WriteFile(lod_.FileName, fixtures::BuildLod(entries));
    ASSERT_TRUE(lod_.ReadDirectory());
  }

  fixtures::TempDir dir_;
  TLOD lod_;
};

TEST_F(DefFrameToBmpLodTest, WritesTheFrameAndKeepsTheTableForTheViewer) {
  // Four records in one group fill the 4 x 2 canvas with indices 1 to 4, so frame number 3 shows
  // index 3.
  DefFixture four = OneFrame(4, 2, SolidFrame(4, 2, 1));
  for (std::uint8_t i = 2; i <= 4; ++i) {
    four.frames.push_back(SolidFrame(4, 2, i));
    four.groups[0].frames.push_back(i - 1);
  }
  const DefBytes def = BuildDef(four);
  Open({{"FOUR.DEF", def}});
  ASSERT_TRUE(lod_.ExtractEntry(0, 0, {}));
  const auto out = dir_ / "frame.bmp";
  const auto result = lod_.DefFrameToBmp(3, out);
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.output, out);
  // The table kept after writing has 4 frames and 5 slots, because slot 0 repeats the group's
  // first frame.
  EXPECT_EQ(lod_.def_frame_count(), 4);
  EXPECT_EQ(lod_.def_header().width, 4u);
  ASSERT_EQ(lod_.def_frames().size(), 5u);
  EXPECT_EQ(lod_.def_frames()[3].name, "f3");
  EXPECT_EQ(lod_.read_position(), 0);
  const auto read = ReadDefFrameTable(def);
  EXPECT_EQ(fixtures::ReadFile(out), DefFrameToBmpBytes(def, *read.table, 3).bytes);
  EXPECT_EQ(ReadShown(fixtures::ReadFile(out)).at(0, 0), 3);

  // A path inside a directory that does not exist must fail, and the message must say the file
  // could not be created.
  const auto unwritable = lod_.DefFrameToBmp(1, dir_ / "missing" / "frame.bmp");
  EXPECT_FALSE(unwritable.ok());
  EXPECT_NE(unwritable.message.find("Can't create"), std::string::npos);
}

TEST_F(DefFrameToBmpLodTest, RefusalsLeaveTheOutputAndTheTableAsTheyWere) {
  const DefBytes good = BuildDef(OneFrame(4, 2, SolidFrame(4, 2, 1)));
  // The group count is the u32 at byte 12. Writing 0 and then 1 into its low two bytes gives
  // 0x0100.
  DefBytes bad_table = good;
  bad_table[12] = 0x00;
  bad_table[13] = 0x01;  // 256 groups
  DefBytes bad_frame = good;
  // Compression -1: the offset search takes any value up to 3, the decoder only 0 to 3.
  for (int i = 0; i < 4; ++i) bad_frame[784 + 16 + 13 + 4 + 4 + i] = 0xFF;
  Open({{"GOOD.DEF", good}, {"TABLE.DEF", bad_table}, {"FRAME.DEF", bad_frame}});

  const auto out = dir_ / "frame.bmp";
  // The good sprite is written first, giving an output file and a one-frame table to compare
  // against after each refusal.
  ASSERT_TRUE(lod_.ExtractEntry(0, 0, {}));
  ASSERT_TRUE(lod_.DefFrameToBmp(1, out).ok());
  const auto before = fixtures::ReadFile(out);

  ASSERT_TRUE(lod_.ExtractEntry(1, 0, {}));
  const auto table = lod_.DefFrameToBmp(1, out);
  EXPECT_FALSE(table.ok());
  EXPECT_FALSE(table.message.empty());
  // The refused table leaves the previous sprite's count of 1 in place.
  EXPECT_EQ(lod_.def_frame_count(), 1);
  EXPECT_EQ(fixtures::ReadFile(out), before);

  ASSERT_TRUE(lod_.ExtractEntry(2, 0, {}));
  const auto fresh = dir_ / "fresh.bmp";
  // Frame 1 is refused by the decoder and frame 2 lies beyond the one-frame count. Neither creates
  // the file, so the directory still holds only the archive and frame.bmp.
  EXPECT_FALSE(lod_.DefFrameToBmp(1, fresh).ok());
  EXPECT_FALSE(lod_.DefFrameToBmp(2, fresh).ok());
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
}

}  // namespace
