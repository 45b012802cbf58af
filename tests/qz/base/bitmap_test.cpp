/*
 * Tests Bitmap storage. New pixels start as all-zero 32-bit words, and sizes that are too large
 * are refused and empty the bitmap. A 24-bit format has no word rows but keeps the colours when
 * turned back to 32-bit.
 */
#include "qz/base/bitmap.h"

#include <gtest/gtest.h>

#include <climits>

namespace qz {
namespace {

TEST(QzBitmapStorage, NewPixelsAreZeroToTheTopByte) {
  Bitmap b(2, 2);
  EXPECT_EQ(b.ScanLine(0)[0], 0u);
  EXPECT_EQ(b.ScanLine(1)[1], 0u);
}

TEST(QzBitmapStorage, SizeBeyondTwoGibibytesIsRefusedAndLeavesItEmpty) {
  Bitmap b(3, 3);
  // 60000x60000 at four bytes a pixel is 14.4e9 bytes, which is over the limit. A zero width is
  // accepted but leaves the bitmap empty.
  const struct {
    int w, h;
    bool ok;
  } cases[] = {{0, 5, true}, {60000, 60000, false}, {INT_MAX, INT_MAX, false}, {4, 1, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(b.SetSize(c.w, c.h), c.ok) << c.w << "x" << c.h;
    EXPECT_EQ(b.Empty(), !c.ok || c.w == 0) << c.w << "x" << c.h;
  }
}

TEST(QzBitmapStorage, TwentyFourBitPixelsHaveNoWordRowsAndConvertBack) {
  Bitmap b(2, 1);
  b.ScanLine(0)[1] = 0x00123456;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf24bit);
  // In 24-bit form ScanLine gives no row of words at all.
  EXPECT_EQ(b.ScanLine(0), nullptr);
  EXPECT_EQ(b.Width(), 2);
  b.SetPixelFormat(TPixelFormat::pf32bit);
  ASSERT_NE(b.ScanLine(0), nullptr);
  EXPECT_EQ(b.ScanLine(0)[1] & 0xFFFFFF, 0x123456u);
}

}  // namespace
}  // namespace qz
