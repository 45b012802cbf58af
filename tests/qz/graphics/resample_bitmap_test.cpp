#include "qz/graphics/resample_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "pixels.h"
#include "qz/graphics/graphics_error.h"

namespace qz {
namespace {

using test::FromRows;
using test::Rows;
using test::ToRows;

constexpr TColor kBack = 0x0000FF;  // pixel $FF0000
constexpr std::uint32_t kBackPixel = 0xFF0000;

// Every output pixel samples the one source position held in Data.
struct Fixed {
  double x, y;
  static void Map(void* data, const QPoint&, const Bitmap&, const Bitmap&, double& sx, double& sy) {
    sx = static_cast<Fixed*>(data)->x;
    sy = static_cast<Fixed*>(data)->y;
  }
};

std::uint32_t SampleAt(const Bitmap& src, double x, double y, std::uint8_t mode,
                       TRect area = {0, 0, 100, 100}) {
  Fixed at{x, y};
  auto out = ResampleBitmap(&src, &Fixed::Map, 1, 1, kBack, area, mode, &at);
  return out->ScanLine(0)[0];
}

TEST(QzResampleBitmap, NearestRoundsHalvesToEvenAndCopiesTheWholePixel) {
  const Bitmap src = FromRows({{0xAA000001u, 2, 3}, {4, 5, 6}});
  const struct {
    double x, y;
    std::uint32_t want;
  } cases[] = {
      {0.5, 0, 0xAA000001u},  // 0.5 goes to 0
      {1.5, 0, 3},            // 1.5 goes to 2
      {2.5, 1.4, 6},          // 2.5 goes to 2
      {-0.5, 0.5, 0xAA000001u},
      {-0.6, 0, kBackPixel},
      {3.0, 0, kBackPixel},
      {0, 1.6, kBackPixel},
      {std::nan(""), 0, kBackPixel},
      {1e300, 0, kBackPixel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SampleAt(src, c.x, c.y, kSampleNearest), c.want) << c.x << "," << c.y;
  }
  // Outside the source area, though inside the bitmap.
  EXPECT_EQ(SampleAt(src, 0, 0, kSampleNearest, {1, 0, 3, 2}), kBackPixel);
}

TEST(QzResampleBitmap, BlendModesWeighTheFourNeighbours) {
  // Halfway between the two pixels of the top row: weights 128 and 128 add up to 256.
  const Bitmap dark_first = FromRows({{0x000000, 0x0000FE}, {0x0000FE, 0x0000FE}});
  const Bitmap light_first = FromRows({{0x0000FE, 0x000000}, {0x0000FE, 0x0000FE}});
  const struct {
    const Bitmap* src;
    std::uint8_t mode;
    std::uint32_t want;
  } cases[] = {
      {&dark_first, kSampleBilinear, 0x00007F},
      // Both neighbours lie 127 away: the first one wins the tie.
      {&dark_first, kSampleNearestToBlend, 0x000000},
      {&light_first, kSampleNearestToBlend, 0x0000FE},
      // Halfway between the blend and the neighbour chosen.
      {&dark_first, kSampleHalfway, 0x00003F},
      {&light_first, kSampleHalfway, 0x0000BE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SampleAt(*c.src, 0.5, 0, c.mode), c.want) << int{c.mode};
  }
}

TEST(QzResampleBitmap, BorderBlendsOnlyTheNeighboursInsideTheBitmap) {
  const Bitmap src = FromRows({{0xFF000000u, 0xFF0000C0u}});
  // (-0.25, -0.25): only (0, 0) lies inside, weight 144 of the sum 144.
  EXPECT_EQ(SampleAt(src, -0.25, -0.25, kSampleBilinear), 0u);
  // (0.25, -0.25): (0, 0) weighs 144 and (1, 0) 48; the mean is taken over 192, without the
  // pixels' top bytes.
  EXPECT_EQ(SampleAt(src, 0.25, -0.25, kSampleBilinear), 0x30u);
  // Only a neighbour outside the bitmap has weight: the back colour.
  EXPECT_EQ(SampleAt(src, -1, 0, kSampleBilinear), kBackPixel);
  // Past the area's edges.
  EXPECT_EQ(SampleAt(src, -1.5, 0, kSampleBilinear), kBackPixel);
  EXPECT_EQ(SampleAt(src, 0, 1.5, kSampleBilinear), kBackPixel);
  EXPECT_EQ(SampleAt(src, std::nan(""), 0, kSampleBilinear), kBackPixel);
}

struct Recorder {
  std::vector<QPoint> asked;
  static void Map(void* data, const QPoint& p, const Bitmap&, const Bitmap&, double& sx,
                  double& sy) {
    static_cast<Recorder*>(data)->asked.push_back(p);
    sx = p.x();
    sy = p.y();
  }
};

TEST(QzResampleBitmap, RowsAreMadeFromTheBottomUpAndSizesDefaultToTheArea) {
  const Bitmap src = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  Recorder r;
  auto out = ResampleBitmap(&src, &Recorder::Map, 0, -5, kBack, {1, 1, 3, 3}, kSampleNearest, &r);
  ASSERT_TRUE(out);
  EXPECT_EQ(r.asked, (std::vector<QPoint>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
  // (0, 0) lies outside the area.
  EXPECT_EQ(ToRows(*out), (Rows{{kBackPixel, kBackPixel}, {kBackPixel, 5}}));
}

TEST(QzResampleBitmap, ModeBeyondThreeMakesTheBitmapWithoutWritingIt) {
  const Bitmap src = FromRows({{1, 2}});
  Recorder r;
  auto out = ResampleBitmap(&src, &Recorder::Map, 2, 2, kBack, {0, 0, 2, 1}, 4, &r);
  ASSERT_TRUE(out);
  EXPECT_EQ(ToRows(*out), (Rows{{0, 0}, {0, 0}}));
}

TEST(QzResampleBitmap, UnsuitableSourceGivesNull) {
  Bitmap bit24 = FromRows({{1}});
  bit24.SetPixelFormat(TPixelFormat::pf24bit);
  const Bitmap good = FromRows({{1}});
  Recorder r;
  EXPECT_FALSE(ResampleBitmap(nullptr, &Recorder::Map, 1, 1, kBack, {0, 0, 1, 1}, 0, &r));
  EXPECT_FALSE(ResampleBitmap(&bit24, &Recorder::Map, 1, 1, kBack, {0, 0, 1, 1}, 0, &r));
  EXPECT_FALSE(ResampleBitmap(&good, &Recorder::Map, 1, 1, kBack, {1, 0, 5, 1}, 0, &r));
  EXPECT_TRUE(r.asked.empty());
}

TEST(QzResampleBitmap, SizeThatCannotBeAllocatedIsAClearError) {
  const Bitmap src = FromRows({{1}});
  Recorder r;
  try {
    ResampleBitmap(&src, &Recorder::Map, 100000, 100000, kBack, {0, 0, 1, 1}, 0, &r);
    ADD_FAILURE() << "no error";
  } catch (const GraphicsError& e) {
    EXPECT_STREQ(e.what(), "Not enough memory for a picture of 100000 x 100000 pixels");
  }
  EXPECT_TRUE(r.asked.empty());
}

}  // namespace
}  // namespace qz
