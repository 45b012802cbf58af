/*
 * Checks TransformBitmap, which maps a bitmap through a 2x2 matrix into a new bitmap whose size
 * comes from the transformed corners, across its sampling modes, an optional source rectangle with
 * a clip flag, and a point list moved along with the picture. Each test builds a source from rows
 * of 32-bit pixel values with FromRows, calls TransformBitmap and compares ToRows of the result,
 * or the error it raises. Failures fall into two kinds: an unusable bitmap or area gives a null
 * result, while a degenerate or oversized matrix throws GraphicsError with a fixed message.
 */
#include "qz/graphics/transform_bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "pixels.h"
#include "qz/graphics/graphics_error.h"

namespace qz {
namespace {

using test::FromRows;
using test::Rows;
using test::ToRows;

// A counter-clockwise quarter turn with the y axis pointing up.
constexpr TMatrix2x2 kQuarterTurn{0, -1, 1, 0};

// Each pixel holds 10 * y + x + 1, so for widths up to nine the value spells its own place: column
// 2 of row 1 holds 13, and no pixel is 0.
Rows Numbered(int w, int h) {
  Rows rows(h, std::vector<std::uint32_t>(w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) rows[y][x] = static_cast<std::uint32_t>(10 * y + x + 1);
  }
  return rows;
}

// The wanted size is the transformed extent rounded half to even: 5x3 at half scale spans 2.5 x
// 1.5, and both round to 2. The quarter turn swaps 3x2 into 2x3, and the mirror's negative scale
// still yields a positive width. All four modes must agree on the size.
TEST(QzTransformBitmap, SizeComesFromTheCornersRoundedHalvesToEven) {
  const struct {
    int w, h;
    TMatrix2x2 m;
    int want_w, want_h;
  } cases[] = {
      {5, 3, ScaleMatrix(0.5, 0.5), 2, 2},  // 2.5 and 1.5 both go to 2
      {7, 5, ScaleMatrix(0.5, 0.5), 4, 2},  // 3.5 goes to 4, 2.5 to 2
      {3, 3, ScaleMatrix(1.5, 2), 4, 6},    // 4.5 goes to 4
      {3, 2, kQuarterTurn, 2, 3},          {4, 4, ScaleMatrix(-1, 1), 4, 4},
  };
  for (const auto& c : cases) {
    const Bitmap src = FromRows(Numbered(c.w, c.h));
    for (std::uint8_t mode = 0; mode <= 3; ++mode) {
      auto out = TransformBitmap(&src, c.m, clBlack, mode, {});
      ASSERT_TRUE(out);
      EXPECT_EQ(out->Width(), c.want_w) << c.w << "x" << c.h << " mode " << int{mode};
      EXPECT_EQ(out->Height(), c.want_h) << c.w << "x" << c.h << " mode " << int{mode};
    }
  }
}

// The first pixel carries a nonzero top byte, so each case also shows that nearest sampling copies
// the whole 32-bit value and not only its colour bits.
TEST(QzTransformBitmap, NearestModeMovesWholePixels) {
  const Rows src = {{0xAA000001u, 2, 3}, {4, 5, 6}};
  const Bitmap b = FromRows(src);
  const struct {
    const char* name;
    TMatrix2x2 m;
    Rows want;
  } cases[] = {
      {"identity", ScaleMatrix(1, 1), src},
      // Turned counter-clockwise: the right column becomes the top row.
      {"quarter turn", kQuarterTurn, {{3, 6}, {2, 5}, {0xAA000001u, 4}}},
      {"mirror", ScaleMatrix(-1, 1), {{3, 2, 0xAA000001u}, {6, 5, 4}}},
      {"double",
       ScaleMatrix(2, 2),
       {{0xAA000001u, 0xAA000001u, 2, 2, 3, 3},
        {0xAA000001u, 0xAA000001u, 2, 2, 3, 3},
        {4, 4, 5, 5, 6, 6},
        {4, 4, 5, 5, 6, 6}}},
  };
  for (const auto& c : cases) {
    auto out = TransformBitmap(&b, c.m, clBlack, kSampleNearest, {});
    ASSERT_TRUE(out) << c.name;
    EXPECT_EQ(ToRows(*out), c.want) << c.name;
  }
}

TEST(QzTransformBitmap, PointsMoveWithThePicture) {
  const Bitmap b = FromRows(Numbered(3, 2));
  const std::vector<QPoint> before = {{0, 0}, {2, 0}, {2, 1}};
  std::vector<QPoint> points = before;
  // The points vector is rewritten in place: under the quarter turn, (2, 0) goes to (0, 0) and (2,
  // 1) to (1, 0). The loop then checks that each moved point lands on the same pixel value it had
  // in the source.
  auto out = TransformBitmap(&b, kQuarterTurn, clBlack, kSampleNearest, points);
  ASSERT_TRUE(out);
  EXPECT_EQ(points, (std::vector<QPoint>{{0, 2}, {0, 0}, {1, 0}}));
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(out->ScanLine(points[i].y())[points[i].x()],
              b.ScanLine(before[i].y())[before[i].x()]);
  }
}

TEST(QzTransformBitmap, RectPicksTheRegionAndClipDecidesWhatIsSampled) {
  const Bitmap b = FromRows(Numbered(4, 3));
  // The part (1, 1)..(3, 3), clamped from a rectangle reaching past the bitmap.
  const TRect part{1, 1, 3, 9};
  // Clamped to the 4x3 bitmap, the part covers columns 1..2 and rows 1..2, so the identity gives
  // exactly 12 13 over 22 23.
  auto same = TransformBitmap(&b, ScaleMatrix(1, 1), clBlack, part, true, kSampleNearest, {});
  ASSERT_TRUE(same);
  EXPECT_EQ(ToRows(*same), (Rows{{12, 13}, {22, 23}}));
  // Sheared, the part's bounding box reaches back over pixels outside the part: they are
  // sampled only when the source is the whole bitmap.
  const TMatrix2x2 shear{1, 1, 0, 1};
  // ColorToPixel gives the pixel value the background colour is written as, so the expected rows
  // can be compared with raw output pixels.
  const std::uint32_t back = ColorToPixel(clBlue);
  auto clipped = TransformBitmap(&b, shear, clBlue, part, true, kSampleNearest, {});
  ASSERT_TRUE(clipped);
  EXPECT_EQ(ToRows(*clipped), (Rows{{back, back, 13, 13}, {back, 23, 23, back}}));
  // With the flag false, the same sheared box also reads column 0 of the bitmap, so 11 and 21
  // appear where the clipped result holds background.
  auto whole = TransformBitmap(&b, shear, clBlue, part, false, kSampleNearest, {});
  ASSERT_TRUE(whole);
  EXPECT_EQ(ToRows(*whole), (Rows{{11, 11, 13, 13}, {21, 23, 23, back}}));
}

TEST(QzTransformBitmap, PixelizeAveragesBlocksThenRepeatsThem) {
  const Bitmap src = FromRows({{0x000004, 0x000008, 0x030303, 0x030303},
                               {0x00000C, 0x000010, 0x030303, 0x030303},
                               {0xFF400000u, 0x400000, 0x000400, 0x000800},
                               {0x400000, 0x400000, 0x000C00, 0x001000}});
  // Halving averages each 2x2 block per channel. The blue values 4, 8, 12 and 16 give quarters 1,
  // 2, 3 and 4, which sum to 0x0A. The 0xFF top byte of one source pixel does not reach the
  // result.
  auto half = TransformBitmap(&src, ScaleMatrix(0.5, 0.5), clBlack, kSampleBilinear, {});
  ASSERT_TRUE(half);
  // Four weights of 64: each pixel's quarter is truncated before the sum, so 3s give 0.
  EXPECT_EQ(ToRows(*half), (Rows{{0x00000A, 0x000000}, {0x400000, 0x000A00}}));
  // Doubling with nearest sampling then repeats each averaged pixel as a 2x2 block.
  auto back = TransformBitmap(half.get(), ScaleMatrix(2, 2), clBlack, kSampleNearest, {});
  ASSERT_TRUE(back);
  EXPECT_EQ(ToRows(*back), (Rows{{0x00000A, 0x00000A, 0, 0},
                                 {0x00000A, 0x00000A, 0, 0},
                                 {0x400000, 0x400000, 0x000A00, 0x000A00},
                                 {0x400000, 0x400000, 0x000A00, 0x000A00}}));
}

TEST(QzTransformBitmap, NearestToBlendOnlyEverWritesSourcePixels) {
  std::mt19937 rng(7);
  Rows rows(9, std::vector<std::uint32_t>(11));
  std::set<std::uint32_t> colours;
  for (auto& row : rows) {
    for (auto& p : row) {
      p = rng();
      // Only the low 24 bits are kept, yet output pixels are compared whole, so any non-background
      // output pixel must have a zero top byte and a colour taken from the source.
      colours.insert(p & 0xFFFFFF);
    }
  }
  const Bitmap src = FromRows(rows);
  const double a = 0.5;  // about 29 degrees, and a little larger
  const TMatrix2x2 turn{1.1 * std::cos(a), -1.1 * std::sin(a), 1.1 * std::sin(a),
                        1.1 * std::cos(a)};
  auto out = TransformBitmap(&src, turn, clBlue, kSampleNearestToBlend, {});
  ASSERT_TRUE(out);
  int back = 0;
  for (const auto& row : ToRows(*out)) {
    for (std::uint32_t p : row) {
      if (p == ColorToPixel(clBlue)) {
        ++back;
        continue;
      }
      EXPECT_TRUE(colours.count(p)) << std::hex << p;
    }
  }
  // The turned corners leave parts of the box outside the source, so some background is required;
  // a random pixel that equals blue is counted as background too.
  EXPECT_GT(back, 0);
}

TEST(QzTransformBitmap, ZeroMatrixRaisesBeforeMakingABitmap) {
  const Bitmap b = FromRows(Numbered(2, 2));
  try {
    // TMatrix2x2{} is all zeros, so its determinant is zero. The call must throw rather than
    // return, and ADD_FAILURE marks a return.
    TransformBitmap(&b, TMatrix2x2{}, clBlack, kSampleNearest, {});
    ADD_FAILURE() << "no error";
  } catch (const GraphicsError& e) {
    EXPECT_STREQ(e.what(), "The determinant is zero");
  }
}

TEST(QzTransformBitmap, UnsuitableBitmapOrAreaGivesNull) {
  Bitmap bit24 = FromRows(Numbered(2, 2));
  bit24.SetPixelFormat(TPixelFormat::pf24bit);
  const Bitmap good = FromRows(Numbered(2, 2));
  const Bitmap empty;
  // The five calls cover a null pointer, a 24-bit format, an empty bitmap, and two rectangles.
  // Clamped to the 2x2 bitmap, those rectangles keep no width: {2, 0, 5, 2} starts at the right
  // edge, and {1, 1, 1, 2} has equal left and right.
  EXPECT_FALSE(TransformBitmap(nullptr, ScaleMatrix(1, 1), clBlack, kSampleNearest, {}));
  EXPECT_FALSE(TransformBitmap(&bit24, ScaleMatrix(1, 1), clBlack, kSampleNearest, {}));
  EXPECT_FALSE(TransformBitmap(&empty, ScaleMatrix(1, 1), clBlack, kSampleNearest, {}));
  EXPECT_FALSE(
      TransformBitmap(&good, ScaleMatrix(1, 1), clBlack, {2, 0, 5, 2}, true, kSampleBilinear, {}));
  EXPECT_FALSE(
      TransformBitmap(&good, ScaleMatrix(1, 1), clBlack, {1, 1, 1, 2}, false, kSampleNearest, {}));
}

TEST(QzTransformBitmap, MatrixWithoutAFiniteOrAllocatableResultIsAClearError) {
  const Bitmap b = FromRows(Numbered(2, 2));
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    TMatrix2x2 m;
    const char* message;
  } cases[] = {
      {ScaleMatrix(inf, 1), "The matrix gives the picture no finite size"},
      {ScaleMatrix(std::nan(""), 1), "The matrix gives the picture no finite size"},
      {ScaleMatrix(1, 1e300), "The transformed picture would be too large"},
      {ScaleMatrix(1e9, 1e9), "The transformed picture would be too large"},
      {ScaleMatrix(30000, 30000), "Not enough memory for a picture of 60000 x 60000 pixels"},
  };
  for (const auto& c : cases) {
    for (std::uint8_t mode : {kSampleNearest, kSampleBilinear}) {
      std::vector<QPoint> points = {{1, 1}};
      try {
        TransformBitmap(&b, c.m, clBlack, mode, points);
        ADD_FAILURE() << c.message << ": no error";
      } catch (const GraphicsError& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

}  // namespace
}  // namespace qz
