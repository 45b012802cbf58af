/*
 * Tests the two converters between BMP and a PCX entry with a 12-byte header. BmpToPcxBytes and
 * PcxToBmpBytes work on byte vectors and return a result whose ok(), message and bytes are
 * checked. TLOD::BmpToPcx, formats::BmpToPcx and TLOD::PcxToBmp are expected to write the same
 * bytes to files. The assertions fix the PCX layout: a u32 pixel byte count, then width, then
 * height, then unpadded pixels top row first, then a 768-byte red, green, blue palette for 8-bit
 * pictures. BMP output has a 54-byte header, a 1024-byte palette at 8 bits, and bottom-up rows
 * padded to four bytes. A refused input must leave the bytes empty and write no file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/bytes.h"
#include "formats/lod/Lod.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/pcx/pcx_to_bmp.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

using common::GetI32;
using common::GetU16;
using common::GetU32;
using fixtures::BmpSpec;
using fixtures::ByteVector;
using fixtures::MakeBmp;
using fixtures::MakePcx;
using fixtures::Pattern;
using formats::BmpToPcxBytes;
using formats::PcxToBmpBytes;

namespace {

// The BMP palette (blue, green, red, 0) of a PCX palette (red, green, blue).
ByteVector BmpPaletteOf(const ByteVector& rgb) {
  // Each of the 256 entries takes four bytes, so rgb must hold at least 768 bytes. The fourth byte
  // stays 0, and the converter's output must match that. Entry i swaps order, so rgb[3i], the red,
  // lands at out[4i+2].
  ByteVector out(1024, 0);
  for (std::size_t i = 0; i < 256; ++i) {
    out[4 * i] = rgb[3 * i + 2];
    out[4 * i + 1] = rgb[3 * i + 1];
    out[4 * i + 2] = rgb[3 * i];
  }
  return out;
}

TEST(PcxTest, TwentyFourBitThreeByTwoAsDocumented) {
  const auto pixels = Pattern(18);
  const auto pcx = BmpToPcxBytes(MakeBmp({.width = 3, .height = 2, .bits = 24}, pixels, {}));
  ASSERT_TRUE(pcx.ok()) << pcx.message;
  // 30 = 12-byte header + 3 x 2 pixels x 3 bytes; the 24-bit entry carries nothing after its
  // pixels.
  ASSERT_EQ(pcx.bytes.size(), 30u);
  EXPECT_EQ(common::GetU32(&pcx.bytes[0]), 18u);
  EXPECT_EQ(common::GetU32(&pcx.bytes[4]), 3u);
  EXPECT_EQ(common::GetU32(&pcx.bytes[8]), 2u);
  EXPECT_EQ(ByteVector(pcx.bytes.begin() + 12, pcx.bytes.end()), pixels);

  const auto bmp = PcxToBmpBytes(pcx.bytes);
  ASSERT_TRUE(bmp.ok()) << bmp.message;
  // 78 = 54-byte header + 2 rows of 12 bytes, each 9 pixel bytes padded up to a multiple of four.
  // Offset 2 holds the whole file size and offset 34 the 24 padded pixel bytes.
  ASSERT_EQ(bmp.bytes.size(), 78u);
  EXPECT_EQ(common::GetU32(&bmp.bytes[2]), 78u);
  EXPECT_EQ(common::GetU32(&bmp.bytes[10]), 54u);
  EXPECT_EQ(common::GetU16(&bmp.bytes[28]), 24);
  EXPECT_EQ(common::GetU32(&bmp.bytes[34]), 24u);
  // Bottom row first: 9 pixel bytes of the PCX's last row, then 3 zero bytes.
  EXPECT_EQ(std::memcmp(&bmp.bytes[54], &pixels[9], 9), 0);
  EXPECT_EQ(bmp.bytes[63] | bmp.bytes[64] | bmp.bytes[65], 0);
  // The second stored row is the PCX's first row, the top of the picture.
  EXPECT_EQ(std::memcmp(&bmp.bytes[66], &pixels[0], 9), 0);
}

TEST(PcxTest, EightBitOddWidthDropsPaddingAndPutsThePaletteLast) {
  const auto pixels = Pattern(5 * 3);
  // The palette's fourth bytes are not zeroed here; the PCX palette keeps only three bytes per
  // entry.
  const auto palette = Pattern(1024, 5);
  const auto pcx = BmpToPcxBytes(MakeBmp({.width = 5, .height = 3}, pixels, palette));
  ASSERT_TRUE(pcx.ok()) << pcx.message;
  // 15 unpadded pixel bytes, not the 24 of three BMP rows padded from 5 to 8 bytes, then the
  // 768-byte palette.
  ASSERT_EQ(pcx.bytes.size(), 12u + 15 + 768);
  EXPECT_EQ(common::GetU32(&pcx.bytes[0]), 15u);
  // The first PCX row is the BMP's last stored row, that is its top row.
  EXPECT_EQ(ByteVector(pcx.bytes.begin() + 12, pcx.bytes.begin() + 27), pixels);
  // PCX entry i sits at 27 + 3i in red, green, blue order, taken from BMP bytes 4i+2, 4i+1 and 4i.
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(pcx.bytes[27 + 3 * i], palette[4 * i + 2]);
    EXPECT_EQ(pcx.bytes[27 + 3 * i + 1], palette[4 * i + 1]);
    EXPECT_EQ(pcx.bytes[27 + 3 * i + 2], palette[4 * i]);
  }
}

TEST(PcxTest, EightBitEntryBecomesBmpWithPaletteAtTheDocumentedPlaces) {
  const auto pixels = Pattern(4 * 2);
  const auto palette = Pattern(768, 4);
  struct Case {
    const char* what;
    ByteVector tail;
  } cases[] = {{"palette", palette}, {"palette and extra bytes", [&] {
                                        auto t = palette;
                                        t.resize(800, 0xEE);
                                        return t;
                                      }()}};
  for (const auto& c : cases) {
    const auto bmp = PcxToBmpBytes(MakePcx(8, 4, 2, pixels, c.tail));
    ASSERT_TRUE(bmp.ok()) << c.what << ": " << bmp.message;
    const auto& b = bmp.bytes;
    // 1078 = 54-byte header + 1024-byte palette; the 4-pixel rows need no padding and add 8 bytes.
    ASSERT_EQ(b.size(), 1078u + 8) << c.what;
    EXPECT_EQ(common::GetU32(&b[10]), 1078u);
    EXPECT_EQ(common::GetU16(&b[28]), 8);
    // The output's resolution fields hold 800 and 600 and both colour counts are zero.
    EXPECT_EQ(common::GetI32(&b[38]), 800);
    EXPECT_EQ(common::GetI32(&b[42]), 600);
    EXPECT_EQ(common::GetU32(&b[46]), 0u);
    EXPECT_EQ(common::GetU32(&b[50]), 0u);
    EXPECT_EQ(ByteVector(b.begin() + 54, b.begin() + 1078), BmpPaletteOf(palette));
    // The top PCX row is the last row of the file.
    EXPECT_EQ(std::memcmp(&b[1078 + 4], &pixels[0], 4), 0);
    // The bottom row, pixels[4..7], comes first after the palette.
    EXPECT_EQ(std::memcmp(&b[1078], &pixels[4], 4), 0);
  }
}

TEST(PcxTest, RoundTripsAreExactAtBothDepthsAndOddWidths) {
  for (std::uint16_t bits : {8, 24}) {
    // At one depth or both, these widths include ones whose rows need padding, so exact round
    // trips show the padding is dropped and restored byte for byte.
    for (std::int32_t width : {1, 2, 3, 5, 6, 7, 8, 13}) {
      for (std::int32_t height : {1, 4}) {
        // Pixel bytes without padding: for 24 bits, width 5 and height 4 this is 5 x 4 x 24 / 8 =
        // 60.
        const auto pixels = Pattern(static_cast<std::size_t>(width * height * bits / 8), width);
        const auto palette = bits == 8 ? Pattern(1024, 77) : ByteVector{};
        auto palette_zero_fourth = palette;
        // PCX keeps three bytes per palette entry, so a nonzero fourth byte could not survive the
        // trip. Zeroing it lets the rebuilt BMP compare byte for byte.
        for (std::size_t i = 3; i < palette_zero_fourth.size(); i += 4) palette_zero_fourth[i] = 0;
        const auto bmp =
            MakeBmp({.width = width, .height = height, .bits = bits}, pixels, palette_zero_fourth);
        const auto pcx = BmpToPcxBytes(bmp);
        ASSERT_TRUE(pcx.ok()) << pcx.message;
        const auto back = PcxToBmpBytes(pcx.bytes);
        ASSERT_TRUE(back.ok()) << back.message;
        // Exact equality requires MakeBmp's header fields to match what PcxToBmpBytes writes,
        // field for field.
        EXPECT_EQ(back.bytes, bmp) << bits << " bits, " << width << " x " << height;
        const auto again = BmpToPcxBytes(back.bytes);
        // Converting the rebuilt BMP again must reproduce the PCX, so neither direction adds or
        // loses bytes.
        EXPECT_EQ(again.bytes, pcx.bytes) << bits << " bits, " << width << " x " << height;
      }
    }
  }
}

TEST(PcxTest, EightBitRowsComeFromTheEndOfTheSizeRegion) {
  // Three surplus bytes lead the pixel region; rows are counted back from its end.
  const auto region = Pattern(3 + 2 * 2);
  const auto bmp = PcxToBmpBytes(MakePcx(7, 2, 2, region, Pattern(768)));
  ASSERT_TRUE(bmp.ok()) << bmp.message;
  // With size 7 and 2 x 2 pixels, 7 - 4 = 3 bytes lead. The bottom row is region[5..6] and the top
  // row region[3..4], stored 4 bytes later because a 2-byte row pads to 4.
  EXPECT_EQ(std::memcmp(&bmp.bytes[1078], &region[5], 2), 0);      // bottom row
  EXPECT_EQ(std::memcmp(&bmp.bytes[1078 + 4], &region[3], 2), 0);  // top row
}

TEST(PcxTest, MissingPaletteBytesOfAShortEntryReadAsZero) {
  const auto palette = Pattern(100, 8);
  // Size 4 equals 2 x 2, and the 100 bytes after the pixels are a short palette. Its other 668
  // bytes read as 0, as full shows after its resize.
  const auto bmp = PcxToBmpBytes(MakePcx(4, 2, 2, Pattern(4), palette));
  ASSERT_TRUE(bmp.ok()) << bmp.message;
  ByteVector full = palette;
  full.resize(768, 0);
  EXPECT_EQ(ByteVector(bmp.bytes.begin() + 54, bmp.bytes.begin() + 1078), BmpPaletteOf(full));
}

TEST(PcxTest, EntriesThatCannotHoldTheirRowsAreRefused) {
  struct Case {
    const char* what;
    ByteVector entry;
  } cases[] = {
      {"shorter than the header", ByteVector(11, 0)},
      {"shorter than its size", MakePcx(100, 10, 10, Pattern(99), {})},
      {"8-bit size below width x height", MakePcx(15, 4, 4, Pattern(15), Pattern(768))},
      {"24-bit size below 3 x width x height", MakePcx(47, 4, 4, Pattern(47), {})},
      {"huge picture, few bytes", MakePcx(16, 0xFFFFFFFF, 0xFFFFFFFF, Pattern(16), Pattern(768))},
      {"huge 24-bit picture", MakePcx(48, 0x80000000, 2, Pattern(48), {})},
      {"too wide for a BMP", MakePcx(0, 0x80000000, 0, {}, Pattern(768))},
  };
  // Each case must fail with empty bytes. The 11-byte entry lacks the 12-byte header. Where width
  // x height or 3 x width x height does not fit in 32 bits, the small size field must still refuse
  // the entry. Width 0x80000000 is above the largest signed 32-bit BMP width.
  for (const auto& c : cases) {
    const auto bmp = PcxToBmpBytes(c.entry);
    EXPECT_FALSE(bmp.ok()) << c.what;
    EXPECT_TRUE(bmp.bytes.empty()) << c.what;
  }
}

TEST(PcxTest, EmptyPicturesConvertToHeadersOnly) {
  // In these cases, bytes after the pixel region give an 8-bit BMP of 1078 header and palette
  // bytes. No bytes there give a 24-bit BMP of the 54-byte header alone.
  const auto wide = PcxToBmpBytes(MakePcx(0, 9, 0, {}, Pattern(768)));
  ASSERT_TRUE(wide.ok()) << wide.message;
  EXPECT_EQ(wide.bytes.size(), 1078u);
  const auto tall = PcxToBmpBytes(MakePcx(0, 0, 100000, {}, {}));
  ASSERT_TRUE(tall.ok()) << tall.message;
  EXPECT_EQ(tall.bytes.size(), 54u);
  // Width 0 leaves 0 pixel bytes, so only the 12-byte header and 768-byte palette remain.
  const auto pcx = BmpToPcxBytes(MakeBmp({.width = 0, .height = 3}, {}, Pattern(1024)));
  ASSERT_TRUE(pcx.ok()) << pcx.message;
  EXPECT_EQ(pcx.bytes.size(), 12u + 768);
  // No columns and the most rows the fields allow: nothing to copy, so nothing to walk.
  EXPECT_TRUE(PcxToBmpBytes(MakePcx(0, 0, 0x7FFFFFFF, {}, Pattern(768))).ok());
  EXPECT_TRUE(PcxToBmpBytes(MakePcx(0, 0, 0x7FFFFFFF, {}, {})).ok());
  const auto tallest =
      BmpToPcxBytes(MakeBmp({.width = 0, .height = 0x7FFFFFFF}, {}, Pattern(1024)));
  ASSERT_TRUE(tallest.ok()) << tallest.message;
  // Offset 8 holds the height, kept at 0x7FFFFFFF though no row is copied.
  EXPECT_EQ(common::GetU32(&tallest.bytes[8]), 0x7FFFFFFFu);
}

TEST(PcxTest, BmpToPcxIgnoresTheImageSizeFieldAndReadsTopDownPictures) {
  const auto pixels = Pattern(5 * 4);
  const auto palette = Pattern(1024, 2);
  const auto reference = BmpToPcxBytes(MakeBmp({.width = 5, .height = 4}, pixels, palette));
  ASSERT_TRUE(reference.ok());
  for (const BmpSpec& spec :
       {BmpSpec{.width = 5, .height = 4, .image_size = 0},
        BmpSpec{.width = 5, .height = 4, .image_size = 34}, BmpSpec{.width = 5, .height = -4}}) {
    const auto pcx = BmpToPcxBytes(MakeBmp(spec, pixels, palette));
    ASSERT_TRUE(pcx.ok()) << pcx.message;
    EXPECT_EQ(pcx.bytes, reference.bytes);
  }
}

class PcxFileTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
};

TEST_F(PcxFileTest, BmpToPcxFindsTheBmpBesideThePathAndNamesTheOutput) {
  const auto bmp = MakeBmp({.width = 3, .height = 2, .bits = 24}, Pattern(18), {});
  std::filesystem::create_directories(dir / "src");
  std::filesystem::create_directories(dir / "out");
  fixtures::WriteFile(dir / "src" / "Exact.BMP", bmp);
  fixtures::WriteFile(dir / "src" / "lower.bmp", bmp);
  fixtures::WriteFile(dir / "src" / "Mixed.Bmp", bmp);
  fixtures::WriteFile(dir / "src" / "Exact.PCX", {1, 2, 3});  // never read
  struct Case {
    const char* path;
    const char* output;
  } cases[] = {
      {"Exact.PCX", "Exact.PCX"},
      {"lower.bmp", "lower.PCX"},
      {"Lower.PCX", "Lower.PCX"},  // lower.bmp, found without regard to case
      {"Mixed.Bmp", "Mixed.PCX"},
  };
  const auto expected = BmpToPcxBytes(bmp);
  for (const auto& c : cases) {
    formats::TLOD lod;
    // A new TLOD per case keeps lookups apart. The path may end in .PCX or in any case of .bmp,
    // and the output takes the path's own stem plus .PCX.
    const auto r = lod.BmpToPcx(dir / "src" / c.path, dir / "out");
    ASSERT_TRUE(r.ok()) << c.path << ": " << r.message;
    EXPECT_EQ(r.output, dir / "out" / c.output);
    EXPECT_EQ(fixtures::ReadFile(r.output), expected.bytes) << c.path;
  }
  // With no matching BMP the free BmpToPcx fails, and its message must begin with Can't open: ,
  // which rfind from position 0 checks.
  const auto missing = formats::BmpToPcx(dir / "src" / "None.PCX", dir / "out");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.message.rfind("Can't open: ", 0), 0u) << missing.message;
}

TEST_F(PcxFileTest, RefusedBmpWritesNothingAndKeepsAnOldOutput) {
  fixtures::WriteFile(dir / "Deep.bmp",
                      MakeBmp({.width = 2, .height = 2, .bits = 32}, Pattern(16), {}));
  fixtures::WriteFile(dir / "New.bmp",
                      MakeBmp({.width = 2, .height = 2, .bits = 16}, Pattern(8), {}));
  fixtures::WriteFile(dir / "Deep.PCX", {7, 7, 7});
  // 32-bit and 16-bit BMPs are refused. Deep.PCX must keep its three old bytes and New.PCX must
  // not appear.
  const auto kept = formats::BmpToPcx(dir / "Deep.bmp", dir.path());
  EXPECT_FALSE(kept.ok());
  // The failure message names the source file.
  EXPECT_NE(kept.message.find("Deep.bmp"), std::string::npos) << kept.message;
  EXPECT_EQ(fixtures::ReadFile(dir / "Deep.PCX"), (ByteVector{7, 7, 7}));
  EXPECT_FALSE(formats::BmpToPcx(dir / "New.bmp", dir.path()).ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "New.PCX"));
}

TEST_F(PcxFileTest, PcxToBmpConvertsTheEntryInTheWorkBuffer) {
  const auto good = MakePcx(6, 3, 2, Pattern(6), Pattern(768));
  const auto bad = MakePcx(99, 3, 2, Pattern(6), {});
  formats::TLOD lod;
  lod.FileName = dir / "a.lod";
  fixtures::WriteFile(lod.FileName, fixtures::BuildLod({{"GOOD.PCX", good}, {"BAD.PCX", bad}}));
  ASSERT_TRUE(lod.ReadDirectory());
  // Entry 0 is GOOD.PCX, the first entry built, and it is the one PcxToBmp converts next.
  ASSERT_TRUE(lod.ExtractEntry(0, 0, {}));
  // Moving the read position must not change the result: the output still equals
  // PcxToBmpBytes(good).
  lod.set_read_position(77);
  const auto r = lod.PcxToBmp(dir / "good.bmp");
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(fixtures::ReadFile(dir / "good.bmp"), PcxToBmpBytes(good).bytes);

  // BAD.PCX claims 99 pixel bytes but holds 6, so it is refused and bad.bmp is never created.
  ASSERT_TRUE(lod.ExtractEntry(1, 0, {}));
  const auto refused = lod.PcxToBmp(dir / "bad.bmp");
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.bmp"));
  // A target folder that does not exist makes the conversion fail too.
  EXPECT_FALSE(lod.PcxToBmp(dir / "no such folder" / "x.bmp").ok());
}

}  // namespace
