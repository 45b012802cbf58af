/*
 * Tests FillGradientV and FillGradientH, which fill a rectangle line by line with colours stepping
 * from the first colour at the first line to the second at the last. Sheet paints onto a bitmap of
 * a known paper pixel, so pixels outside the rectangle can be checked as untouched.
 */
#include "qz/graphics/gradient.h"

#include <gtest/gtest.h>

#include "qz/base/bitmap.h"
#include "qz/base/canvas.h"
#include "qz/graphics/color_math.h"

namespace qz {
namespace {

constexpr std::uint32_t kPaper = 0x123456;

// Runs draw on a w x h bitmap of paper and gives the colour of each pixel.
class Sheet {
 public:
  Sheet(int w, int h) : bitmap_(w, h) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) bitmap_.ScanLine(y)[x] = kPaper;
    }
  }
  void Draw(const std::function<void(Canvas&)>& draw) { bitmap_.Paint(draw); }
  TColor Px(int x, int y) const { return PixelToColor(bitmap_.ScanLine(y)[x] & 0xFFFFFF); }

 private:
  Bitmap bitmap_;
};

TEST(QzGradient, VerticalRunsFromTopRowToBottomRowAndKeepsThePen) {
  Sheet s(5, 5);
  TColor pen_after = 0;
  s.Draw([&](Canvas& c) {
    c.Pen.Color = clRed;
    // Rows 1..3: the middle row is the 1 : 1 mix 0x7F7F7F, row 4 lies outside, and the caller's
    // pen colour is restored afterwards.
    FillGradientV(c, {1, 1, 4, 4}, clWhite, clBlack);
    pen_after = c.Pen.Color;
  });
  EXPECT_EQ(pen_after, clRed);
  const TColor want[] = {clWhite, 0x7F7F7F, clBlack};
  for (int y = 1; y < 4; ++y) {
    for (int x = 1; x < 4; ++x) EXPECT_EQ(s.Px(x, y), want[y - 1]) << x << "," << y;
    EXPECT_EQ(s.Px(0, y), PixelToColor(kPaper));
    EXPECT_EQ(s.Px(4, y), PixelToColor(kPaper));
  }
  EXPECT_EQ(s.Px(2, 4), PixelToColor(kPaper));
}

TEST(QzGradient, OneRowGetsTheHalfAndHalfColour) {
  Sheet s(4, 3);
  // A single row takes the half mix rather than the first colour.
  s.Draw([](Canvas& c) { FillGradientV(c, {0, 1, 4, 2}, clWhite, clBlack); });
  for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Px(x, 1), 0x7F7F7F);
  EXPECT_EQ(s.Px(0, 0), PixelToColor(kPaper));
}

TEST(QzGradient, HorizontalRunsFromLeftColumnToRightColumn) {
  Sheet s(5, 2);
  s.Draw([](Canvas& c) { FillGradientH(c, {0, 0, 5, 2}, clBlack, 0x0000FF); });
  // Column x has the proportion (4 - x) : x of black to red.
  const TColor want[] = {0x000000, 0x00003F, 0x00007F, 0x0000BF, 0x0000FF};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(s.Px(x, 0), want[x]) << x;
    EXPECT_EQ(s.Px(x, 1), want[x]) << x;
  }
}

TEST(QzGradient, EmptyRectangleDrawsNothing) {
  Sheet s(3, 3);
  s.Draw([](Canvas& c) {
    // Zero height, zero width, and right edge left of the left edge: none of them draws anything.
    FillGradientV(c, {0, 2, 3, 2}, clWhite, clBlack);
    FillGradientV(c, {2, 0, 2, 3}, clWhite, clBlack);
    FillGradientH(c, {2, 0, 1, 3}, clWhite, clBlack);
  });
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.Px(x, y), PixelToColor(kPaper));
  }
}

}  // namespace
}  // namespace qz
