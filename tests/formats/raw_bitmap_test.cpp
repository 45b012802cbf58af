/*
 * Tests the raw bitmap helpers through files on disk. ConvertPCXtoBMP reads a raw picture with a
 * 16-byte header and writes a 24-bit bottom-up BMP with rows padded to four bytes. BitmapCompress
 * turns a 24-bit BMP back into raw form, top row first. CampainCompress writes a file 16 bytes
 * longer than its source, beginning with a fixed prefix. Each call takes a source path and a
 * target path and returns a result with ok(), and a refused conversion must leave no target file.
 */
#include "formats/h4r/raw_bitmap.h"

#include <gtest/gtest.h>

#include <numeric>

#include "h4r_fixture.h"
#include "support/lod_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32At(const Bytes& b, std::size_t at) {
  // Little-endian read. The top byte is cast first because a byte above 0x7F shifted left by 24 as
  // an int would overflow.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

Bytes Counting(std::size_t n) {
  Bytes b(n);
  // The values run 1, 2, 3 and on, wrapping after 255. For the lengths used here no byte is zero,
  // so zero padding cannot be mistaken for a pixel.
  std::iota(b.begin(), b.end(), std::uint8_t{1});
  return b;
}

class RawBitmapTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
};

TEST_F(RawBitmapTest, RawBitmapBecomesABottomUpBmpWithPaddedRows) {
  const Bytes pixels = Counting(18);  // width 3, height 2
  fixtures::WriteFile(dir / "a.h4U", fixtures::RawBitmap(3, 2, pixels));
  ASSERT_TRUE(formats::ConvertPCXtoBMP(dir / "a.h4U", dir / "a.bmp").ok());
  const Bytes bmp = fixtures::ReadFile(dir / "a.bmp");
  // 78 = 54-byte header + 2 rows of 9 pixel bytes padded to 12.
  ASSERT_EQ(bmp.size(), 78u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  const std::pair<std::size_t, std::uint32_t> fields[] = {{2, 78},   {10, 54}, {14, 40}, {18, 3},
                                                          {22, 2},   {30, 0},  {34, 24}, {38, 800},
                                                          {42, 600}, {46, 0},  {50, 0}};
  // Offset 14 holds the 40-byte info header size, 18 and 22 width and height, 30 no compression,
  // and 34 the 24 padded pixel bytes.
  for (auto [at, value] : fields) EXPECT_EQ(U32At(bmp, at), value) << at;
  // These are two-byte fields: one plane at 26 and 24 bits per pixel at 28.
  EXPECT_EQ(bmp[26] | bmp[27] << 8, 1);
  EXPECT_EQ(bmp[28] | bmp[29] << 8, 24);
  // The raw file's first row is the BMP's last row; each row ends in 3 zero bytes.
  EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.begin() + 63), Bytes(pixels.begin() + 9, pixels.end()));
  EXPECT_EQ(Bytes(bmp.begin() + 66, bmp.begin() + 75), Bytes(pixels.begin(), pixels.begin() + 9));
  EXPECT_EQ(Bytes(bmp.begin() + 63, bmp.begin() + 66), Bytes(3, 0));
  EXPECT_EQ(Bytes(bmp.begin() + 75, bmp.end()), Bytes(3, 0));
}

TEST_F(RawBitmapTest, BmpBecomesARawBitmapTopRowFirstAndBackAgain) {
  const Bytes rows = Counting(36);  // width 4, height 3
  fixtures::WriteFile(dir / "p.bmp", fixtures::Bmp(4, 3, 24, rows));
  ASSERT_TRUE(formats::BitmapCompress(dir / "p.bmp", dir / "p.raw").ok());
  const Bytes raw = fixtures::ReadFile(dir / "p.raw");
  // 52 = 16-byte header + 3 rows of 4 x 3 pixel bytes.
  ASSERT_EQ(raw.size(), 52u);
  EXPECT_EQ(U32At(raw, 0), 1u);
  EXPECT_EQ(U32At(raw, 4), 3u);
  EXPECT_EQ(U32At(raw, 8), 4u);
  EXPECT_EQ(U32At(raw, 12), 36u);
  EXPECT_EQ(Bytes(raw.begin() + 16, raw.end()), rows);

  ASSERT_TRUE(formats::ConvertPCXtoBMP(dir / "p.raw", dir / "back.bmp").ok());
  const Bytes back = fixtures::ReadFile(dir / "back.bmp");
  const Bytes original = fixtures::ReadFile(dir / "p.bmp");
  // Only the bytes after the 54-byte header are compared, so the two BMPs' headers may differ.
  EXPECT_EQ(Bytes(back.begin() + 54, back.end()), Bytes(original.begin() + 54, original.end()));
}

TEST_F(RawBitmapTest, CampaignGetsItsPrefix) {
  fixtures::WriteFile(dir / "c.h4c", Bytes(1000, 0x5A));
  ASSERT_TRUE(formats::CampainCompress(dir / "c.h4c", dir / "c.tmp").ok());
  const Bytes out = fixtures::ReadFile(dir / "c.tmp");
  // 1016 = the 16-byte prefix + the 1000-byte source.
  ASSERT_EQ(out.size(), 1016u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 16),
            (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0x10, 0x27, 0, 0, 0xE8, 3, 0, 0}));
  EXPECT_EQ(fixtures::ReadFile(dir / "c.h4c"), Bytes(1000, 0x5A));  // the source is unchanged
}

TEST_F(RawBitmapTest, PicturesThatCannotBeConvertedWriteNothing) {
  struct Case {
    const char* what;
    Bytes raw;
  };
  // The raw header needs 16 bytes, so 15 cannot hold it. A 3 x 2 picture needs 18 pixel bytes, not
  // 17. A 0xFFFFFFFF x 0xFFFFFFFF claim must not pass on the 30 bytes present.
  const Case raws[] = {
      {"shorter than its header", Bytes(15, 0)},
      {"zero width", fixtures::RawBitmap(0, 5, {})},
      {"zero height", fixtures::RawBitmap(5, 0, {})},
      {"pixels missing", fixtures::RawBitmap(3, 2, Counting(17))},
      {"a huge claim", fixtures::RawBitmap(0xFFFFFFFF, 0xFFFFFFFF, Counting(30))},
  };
  for (const Case& c : raws) {
    fixtures::WriteFile(dir / "bad.h4U", c.raw);
    const auto result = formats::ConvertPCXtoBMP(dir / "bad.h4U", dir / "bad.bmp");
    EXPECT_FALSE(result.ok()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.bmp")) << c.what;
  }
  // A missing source fails as well.
  EXPECT_FALSE(formats::ConvertPCXtoBMP(dir / "missing", dir / "m.bmp").ok());

  // An 8-bit picture would become a wrong raw bitmap, and one without pixels a raw bitmap
  // that cannot be read back; both are refused instead.
  const Case bmps[] = {
      {"8 bits", fixtures::Bmp(4, 2, 8, Counting(8))},
      {"zero height", fixtures::Bmp(3, 0, 24, {})},
      {"zero width", fixtures::Bmp(0, 3, 24, {})},
  };
  for (const Case& c : bmps) {
    fixtures::WriteFile(dir / "bad.bmp", c.raw);
    const auto result = formats::BitmapCompress(dir / "bad.bmp", dir / "bad.raw");
    EXPECT_FALSE(result.ok()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.raw")) << c.what;
  }
  EXPECT_FALSE(formats::CampainCompress(dir / "missing.h4c", dir / "x.tmp").ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "x.tmp"));
}

}  // namespace
