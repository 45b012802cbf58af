/*
 * Tests MixBitmapWithColor, which mixes each source pixel with a colour in the proportion
 * src_weight : color_weight and drops the top byte. It works in place or into a separate dest,
 * which becomes a 32-bit bitmap of the source's size while the source stays as it was. Unsuitable
 * input leaves dest as it was.
 */
#include "qz/graphics/mix_bitmap.h"

#include <gtest/gtest.h>

#include "pixels.h"

namespace qz {
namespace {

using test::FromRows;
using test::Rows;
using test::ToRows;

struct MixCase {
  const char* name;
  std::uint32_t src_weight, color_weight;
  Rows want;
};

TEST(QzMixBitmapWithColor, EveryPixelTakesTheProportionAndLosesItsTopByte) {
  // Pixels are $AARRGGBB; the colour is $00BBGGRR, so clBlue is pixel $0000FF.
  const Rows src = {{0xFFFF0000u, 0x00FFFFFFu}, {0x00000000u, 0x12808080u}};
  // Three to one on 0x12808080 with blue: (0x80·3) / 4 = 0x60, and (0x80·3 + 0xFF) / 4 = 159 =
  // 0x9F.
  const MixCase cases[] = {
      {"half", 1, 1, {{0x7F007F, 0x7F7FFF}, {0x00007F, 0x4040BF}}},
      {"all source", 5, 0, {{0xFF0000, 0xFFFFFF}, {0x000000, 0x808080}}},
      {"all colour", 0, 7, {{0x0000FF, 0x0000FF}, {0x0000FF, 0x0000FF}}},
      {"three to one", 3, 1, {{0xBF003F, 0xBFBFFF}, {0x00003F, 0x60609F}}},
      // Weights past 2^24 still give their proportion.
      {"huge", 0xFFFFFFFFu, 0xFFFFFFFFu, {{0x7F007F, 0x7F7FFF}, {0x00007F, 0x4040BF}}},
  };
  for (const MixCase& c : cases) {
    Bitmap in_place = FromRows(src);
    MixBitmapWithColor(&in_place, &in_place, clBlue, c.src_weight, c.color_weight);
    EXPECT_EQ(ToRows(in_place), c.want) << c.name;

    const Bitmap from = FromRows(src);
    Bitmap dest = FromRows({{1, 2, 3}});
    // dest starts with a different size and format; both are replaced by the source's.
    dest.SetPixelFormat(TPixelFormat::pf24bit);
    MixBitmapWithColor(&dest, &from, clBlue, c.src_weight, c.color_weight);
    ASSERT_EQ(dest.PixelFormat(), TPixelFormat::pf32bit) << c.name;
    EXPECT_EQ(ToRows(dest), c.want) << c.name;
    EXPECT_EQ(ToRows(from), src) << c.name;
  }
}

TEST(QzMixBitmapWithColor, SystemColourIsResolved) {
  Bitmap b = FromRows({{0x000000}});
  // The system colour is resolved before mixing, and weights 0 : 1 give that colour alone.
  MixBitmapWithColor(&b, &b, clBtnShadow, 0, 1);
  EXPECT_EQ(ToRows(b), (Rows{{0x808080}}));
}

TEST(QzMixBitmapWithColor, UnsuitableCallsLeaveDestAsItWas) {
  const Rows src = {{0x112233, 0x445566}};
  const Rows before = {{7, 8}};
  Bitmap bit24 = FromRows(src);
  bit24.SetPixelFormat(TPixelFormat::pf24bit);
  const Bitmap empty;
  const Bitmap good = FromRows(src);
  struct Case {
    const char* name;
    const Bitmap* src;
    std::uint32_t src_weight, color_weight;
  } cases[] = {
      {"no source", nullptr, 1, 1},
      {"24-bit source", &bit24, 1, 1},
      {"empty source", &empty, 1, 1},
      // A proportion of nothing to nothing has no mix to give.
      {"both weights 0", &good, 0, 0},
  };
  for (const Case& c : cases) {
    Bitmap dest = FromRows(before);
    // Each unsuitable case must leave every dest pixel as it was.
    MixBitmapWithColor(&dest, c.src, clWhite, c.src_weight, c.color_weight);
    EXPECT_EQ(ToRows(dest), before) << c.name;
  }
  Bitmap in_place = FromRows(src);
  MixBitmapWithColor(&in_place, &in_place, clWhite, 0, 0);
  EXPECT_EQ(ToRows(in_place), src);
  // A null dest is accepted too; the call returns with nothing written.
  MixBitmapWithColor(nullptr, &good, clWhite, 1, 1);
}

}  // namespace
}  // namespace qz
