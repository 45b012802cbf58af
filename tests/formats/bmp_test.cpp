/*
 * Tests BmpWriter and ReadBmp, the two sides of the program's BMP handling. Writer tests check the
 * header fields, the palette, bottom-up rows padded to four bytes, and refusal of sizes the 32-bit
 * fields cannot hold. Reader tests read writer output back and feed files from MakeBmp whose
 * header variations should all yield the same pixels and palette. They also pass malformed or
 * unsupported files, and each must be refused with an error message containing a given word.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "common/bytes.h"
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "support/picture_fixture.h"

using common::GetI32;
using common::GetU16;
using common::GetU32;
using fixtures::BmpSpec;
using fixtures::ByteVector;
using fixtures::MakeBmp;
using fixtures::Pattern;
using formats::BmpFields;
using formats::BmpWriter;
using formats::ReadBmp;

namespace {

// 1024 bytes make a full palette of 256 four-byte entries.
ByteVector FullPalette() {
  return Pattern(1024, 9);
}

TEST(BmpWriterTest, EightBitHeadersPaletteAndPaddedBottomUpRows) {
  // The four BmpFields values land at offsets 38, 42, 46 and 50, which are the horizontal and
  // vertical resolution, colours used and important colours.
  auto w = BmpWriter::Create(5, 3, 8, BmpFields{800, 600, 7, 3});
  ASSERT_TRUE(w);
  // Five one-byte pixels pad to 8.
  EXPECT_EQ(w->stride(), 8u);
  w->SetPaletteEntry(1, 10, 20, 30);
  // Top row m is filled with 'a' + m, so row order can be read back from the bytes.
  for (std::uint32_t m = 0; m < 3; ++m) std::memset(w->TopRow(m), 'a' + m, 5);
  const auto b = w->Take();
  ASSERT_EQ(b.size(), 1078u + 8 * 3);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(common::GetU32(&b[2]), b.size());
  EXPECT_EQ(common::GetU32(&b[6]), 0u);
  EXPECT_EQ(common::GetU32(&b[10]), 1078u);
  EXPECT_EQ(common::GetU32(&b[14]), 40u);
  EXPECT_EQ(common::GetI32(&b[18]), 5);
  EXPECT_EQ(common::GetI32(&b[22]), 3);
  EXPECT_EQ(common::GetU16(&b[26]), 1);
  EXPECT_EQ(common::GetU16(&b[28]), 8);
  EXPECT_EQ(common::GetU32(&b[30]), 0u);
  // The image size field is stride times height: 8 * 3 = 24.
  EXPECT_EQ(common::GetU32(&b[34]), 24u);
  EXPECT_EQ(common::GetI32(&b[38]), 800);
  EXPECT_EQ(common::GetI32(&b[42]), 600);
  EXPECT_EQ(common::GetU32(&b[46]), 7u);
  EXPECT_EQ(common::GetU32(&b[50]), 3u);
  // Entry 1 was set as 10, 20, 30 and is stored reversed with a zero reserved byte.
  const std::uint8_t entry1[4] = {30, 20, 10, 0};
  EXPECT_EQ(std::memcmp(&b[54 + 4], entry1, 4), 0);
  // The top row is stored last; padding is zero.
  EXPECT_EQ(b[1078], 'c');
  // The top row is third of three in storage, so it starts 2 * 8 bytes after 1078.
  EXPECT_EQ(b[1078 + 16], 'a');
  for (int row = 0; row < 3; ++row)
    for (int x = 5; x < 8; ++x) EXPECT_EQ(b[1078 + row * 8 + x], 0) << row << " " << x;
}

TEST(BmpWriterTest, TwentyFourBitHasNoPaletteAndPixelsAt54) {
  auto w = BmpWriter::Create(3, 2, 24, {});
  ASSERT_TRUE(w);
  const auto& b = w->bytes();
  // Three 24-bit pixels are 9 bytes, which pad to 12; with two rows the file is 54 + 24 = 78
  // bytes.
  EXPECT_EQ(w->stride(), 12u);
  EXPECT_EQ(b.size(), 78u);
  EXPECT_EQ(common::GetU32(&b[2]), 78u);
  EXPECT_EQ(common::GetU32(&b[10]), 54u);
  EXPECT_EQ(common::GetU16(&b[28]), 24);
  EXPECT_EQ(common::GetU32(&b[34]), 24u);
}

TEST(BmpWriterTest, RefusesWhatTheFieldsCannotHold) {
  // 2^31, one more than the signed 32-bit width and height fields can hold.
  constexpr auto kBig = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) + 1;
  EXPECT_FALSE(BmpWriter::Create(4, 4, 16, {}));
  EXPECT_FALSE(BmpWriter::Create(kBig, 1, 8, {}));
  EXPECT_FALSE(BmpWriter::Create(1, kBig, 24, {}));
  // At 24 bits, 70000 pixels pad to 210000 bytes per row, and 70000 such rows is far past 2^32.
  EXPECT_FALSE(BmpWriter::Create(70000, 70000, 24, {}));  // file size past 32 bits
  // A 0 by 0 picture is accepted.
  EXPECT_TRUE(BmpWriter::Create(0, 0, 8, {}));
}

TEST(BmpReaderTest, ReadsWhatTheWriterWrites) {
  for (unsigned bits : {8u, 24u}) {
    auto w = BmpWriter::Create(7, 4, bits, {});
    ASSERT_TRUE(w);
    // Row bytes are width times bits / 8: 7 at 8 bits and 21 at 24 bits.
    const auto pixels = Pattern(7 * 4 * bits / 8);
    for (std::uint32_t m = 0; m < 4; ++m)
      std::memcpy(w->TopRow(m), &pixels[m * 7 * bits / 8], 7 * bits / 8);
    if (bits == 8) w->SetPaletteEntry(255, 1, 2, 3);
    const auto r = ReadBmp(w->bytes());
    ASSERT_TRUE(r.picture) << r.error;
    const auto& p = *r.picture;
    EXPECT_EQ(p.width, 7u);
    EXPECT_EQ(p.height, 4u);
    EXPECT_EQ(p.bits, bits);
    EXPECT_FALSE(p.top_down);
    for (std::uint32_t m = 0; m < 4; ++m)
      EXPECT_EQ(std::memcmp(p.TopRow(m), &pixels[m * p.row_bytes()], p.row_bytes()), 0) << m;
    if (bits == 8) {
      // The entry was set with 1, 2, 3; stored in blue, green, red order, the 1 lands in byte 2 of
      // the entry.
      EXPECT_EQ(p.palette[255 * 4 + 2], 1);
    }
  }
}

TEST(BmpReaderTest, TakesLayoutFromTheHeaderFieldsThatDescribeIt) {
  const auto pixels = Pattern(6 * 3);
  const auto palette = FullPalette();
  // The plain bottom-up file every variation below must match in pixels and palette.
  const auto reference_file = MakeBmp({.width = 6, .height = 3}, pixels, palette);
  const auto reference = ReadBmp(reference_file);
  ASSERT_TRUE(reference.picture);
  struct Case {
    const char* what;
    BmpSpec spec;
    ByteVector palette;
  } cases[] = {
      {"image size 0", {.width = 6, .height = 3, .image_size = 0}, palette},
      {"image size wrong", {.width = 6, .height = 3, .image_size = 5000}, palette},
      {"top-down rows", {.width = 6, .height = -3}, palette},
      {"last row unpadded", {.width = 6, .height = 3, .drop_last_padding = true}, palette},
      {"gap before pixels", {.width = 6, .height = 3, .pixel_offset = 1200}, palette},
      {"longer info header", {.width = 6, .height = 3, .header_size = 124}, palette},
  };
  for (const auto& c : cases) {
    const auto file = MakeBmp(c.spec, pixels, c.palette);  // the picture points into it
    const auto r = ReadBmp(file);
    ASSERT_TRUE(r.picture) << c.what << ": " << r.error;
    for (std::uint32_t m = 0; m < 3; ++m)
      EXPECT_EQ(std::memcmp(r.picture->TopRow(m), reference.picture->TopRow(m), 6), 0) << c.what;
    EXPECT_EQ(r.picture->palette, reference.picture->palette) << c.what;
  }
}

TEST(BmpReaderTest, ShortPaletteLeavesTheOtherEntriesZero) {
  const auto palette = Pattern(16 * 4, 3);
  // colours_used 16 means only 64 palette bytes sit before the pixels.
  const auto r =
      ReadBmp(MakeBmp({.width = 2, .height = 2, .colours_used = 16}, Pattern(4), palette));
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(std::memcmp(r.picture->palette.data(), palette.data(), palette.size()), 0);
  for (std::size_t i = palette.size(); i < 1024; ++i) ASSERT_EQ(r.picture->palette[i], 0) << i;
}

TEST(BmpReaderTest, RefusesWhatItCannotReadFaithfully) {
  const auto palette = FullPalette();
  auto truncated = MakeBmp({.width = 8, .height = 8}, Pattern(64), palette);
  // Nine bytes cut all of the last 8-byte row and one more byte.
  truncated.resize(truncated.size() - 9);
  auto not_bmp = MakeBmp({.width = 2, .height = 2}, Pattern(4), palette);
  not_bmp[0] = 'X';
  auto short_palette = MakeBmp({.width = 2, .height = 2}, Pattern(4), {});
  // Only 6 bytes remain after the 54-byte headers, too few for a palette.
  short_palette.resize(60);
  auto far_pixels = MakeBmp({.width = 2, .height = 2, .bits = 24}, Pattern(12), {});
  common::PutU32(&far_pixels[10], 0x7fffffff);
  auto negative_width = MakeBmp({.width = 2, .height = 2, .bits = 24}, Pattern(12), {});
  common::PutU32(&negative_width[18], static_cast<std::uint32_t>(-2));
  auto two_planes = MakeBmp({.width = 2, .height = 2, .bits = 24}, Pattern(12), {});
  common::PutU16(&two_planes[26], 2);
  struct Case {
    const char* what;
    ByteVector file;
    const char* reason;
  } cases[] = {
      {"empty", {}, "Not a BMP"},
      {"no signature", not_bmp, "Not a BMP"},
      {"4 bits", MakeBmp({.width = 2, .height = 2, .bits = 4}, Pattern(2), Pattern(64)), "4 bits"},
      {"16 bits", MakeBmp({.width = 2, .height = 2, .bits = 16}, Pattern(8), {}), "16 bits"},
      {"32 bits", MakeBmp({.width = 2, .height = 2, .bits = 32}, Pattern(16), {}), "32 bits"},
      {"run-length", MakeBmp({.width = 2, .height = 2, .compression = 1}, Pattern(4), palette),
       "compressed"},
      {"core header", MakeBmp({.width = 2, .height = 2, .header_size = 12}, Pattern(4), palette),
       "header"},
      {"pixels cut short", truncated, "pixels"},
      {"palette past the end", short_palette, "palette"},
      {"palette of 300",
       MakeBmp({.width = 2, .height = 2, .colours_used = 300}, Pattern(4), palette), "palette"},
      {"palette over the pixels",
       MakeBmp({.width = 2, .height = 2, .pixel_offset = 600}, Pattern(4), palette), "palette"},
      {"pixel offset past the end", far_pixels, "pixels"},
      {"negative width", negative_width, "size"},
      {"two planes", two_planes, "planes"},
  };
  for (const auto& c : cases) {
    const auto r = ReadBmp(c.file);
    EXPECT_FALSE(r.picture) << c.what;
    // Only a word from each error is matched, not the whole message.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
}

}  // namespace
