/*
 * Tests the colour arithmetic: weighted and proportional mixing, lightness and lightness change,
 * squared distance, and weighted pixel sums. The fixture installs a system colour table, so
 * clBtnFace and clBtnHighlight resolve to known values during each test, and removes it
 * afterwards.
 */
#include "qz/graphics/color_math.h"

#include <gtest/gtest.h>

#include <array>

namespace qz {
namespace {

// A scheme whose button face and highlight are easy to read in the results.
struct TestColors : SystemColorTable {
  // Every other system colour index gives black.
  TColor SysColor(int index) const override {
    return index == COLOR_BTNFACE ? 0x404040 : index == COLOR_BTNHIGHLIGHT ? 0xFFFFFF : 0;
  }
};

class QzColorMath : public ::testing::Test {
 protected:
  void SetUp() override { InstallSystemColors(&colors_); }
  void TearDown() override { InstallSystemColors(nullptr); }
  TestColors colors_;
};

struct MixCase {
  TColor c1, c2;
  int w;
  TColor want;
};

// w out of 256 weighs c1 against c2, and each channel is truncated. For 0x102030 and 0x302010 at
// 64: (0x10·64 + 0x30·192) / 256 = 40 = 0x28. clBtnHighlight and clBtnFace at 128 give (255 + 64)
// / 2 = 159.5, which becomes 0x9F.
TEST_F(QzColorMath, MixColorsWeighsEachChannelAndTruncates) {
  const MixCase cases[] = {
      {clWhite, clBlack, 128, 0x7F7F7F}, {clWhite, clBlack, 256, clWhite},
      {clWhite, clBlack, 0, clBlack},    {0x102030, 0x302010, 64, 0x282018},
      {0x0000FF, 0xFF0000, 1, 0xFE0000}, {clBtnHighlight, clBtnFace, 128, 0x9F9F9F},
  };
  for (const MixCase& c : cases) {
    EXPECT_EQ(MixColors(c.c1, c.c2, c.w), c.want) << std::hex << c.c1 << " " << c.c2 << " " << c.w;
  }
}

TEST_F(QzColorMath, MixRgbTakesValuesAsTheyAreAndDropsTheTopByte) {
  // The top byte 0xFF is dropped and no system colour is resolved: 255·128 / 256 = 127 gives 0x7F
  // in two channels.
  EXPECT_EQ(MixRGB(static_cast<TColor>(0xFF00FF00u), 0x0000FF, 128), 0x007F7F);
}

TEST_F(QzColorMath, MixColorsRatioIsTheProportionAToB) {
  // a : b sets the share of the first colour, e.g. 3 : 1 gives 255·3 / 4 = 191 = 0xBF; weights
  // near the 32-bit limit still mix as 1 : 1.
  EXPECT_EQ(MixColorsRatio(clWhite, clBlack, 1, 1), 0x7F7F7F);
  EXPECT_EQ(MixColorsRatio(clWhite, clBlack, 3, 1), 0xBFBFBF);
  EXPECT_EQ(MixColorsRatio(clWhite, clBlack, 0, 5), clBlack);
  EXPECT_EQ(MixColorsRatio(clWhite, clBlack, 0xFFFFFFFFu, 0xFFFFFFFFu), 0x7F7F7F);
  // Nothing to nothing favours neither colour.
  EXPECT_EQ(MixColorsRatio(clWhite, clBlack, 0, 0), 0x7F7F7F);
}

// The mean is truncated: 0x0000FF gives (255 + 0) / 2 = 127, and 0x204080 gives (0x80 + 0x20) / 2
// = 80.
TEST_F(QzColorMath, LightnessIsTheMeanOfBrightestAndDarkest) {
  EXPECT_EQ(Lightness(0x0000FF), 127);
  EXPECT_EQ(Lightness(0x204080), 80);
  EXPECT_EQ(Lightness(clBtnFace), 0x40);
}

struct LightCase {
  TColor c;
  std::int16_t delta;
  TColor want;
};

TEST_F(QzColorMath, ChangeLightnessScalesAllChannelsByOneFactor) {
  // The channel ratios are kept: in 0x00C080, 0x80 : 0xC0 is 2 : 3, and so is 0xAA : 0xFF in the
  // result.
  const LightCase cases[] = {
      {0x000080, 64, 0x0000FF},
      {clBlack, 40, 0x282828},
      {clBlack, -40, clBlack},
      // The brightest channel stops at 255, the others keep their share.
      {0x00C080, 200, 0x00FFAA},
      {0x808080, -64, 0x404040},
      {0x808080, -200, clBlack},
      {clBtnFace, 64, 0x808080},
      // Black turns into grey, and no further than white.
      {clBlack, 300, clWhite},
      {clBlack, 32767, clWhite},
  };
  for (const LightCase& c : cases) {
    EXPECT_EQ(ChangeLightness(c.c, c.delta), c.want)
        << std::hex << c.c << " " << std::dec << c.delta;
  }
}

TEST_F(QzColorMath, ColorDistanceIsTheSumOfSquaredChannelDifferences) {
  // 0x010203 against 0x030201 gives 2² + 0 + 2² = 8; PixelDistance ignores the top byte, so
  // 0xFF000000 against 2 gives 4.
  EXPECT_EQ(ColorDistance(clBlack, clWhite), 3 * 255 * 255);
  EXPECT_EQ(ColorDistance(0x010203, 0x030201), 8);
  EXPECT_EQ(ColorDistance(clBtnFace, 0x404041), 1);
  EXPECT_EQ(PixelDistance(0xFF000000u, 0x00000002u), 4);
}

TEST_F(QzColorMath, AverageColorsIsTheWeightedMeanPerChannel) {
  const std::array<std::uint32_t, 2> pixels = {0xFF0000FFu, 0x00FF0000u};
  const std::array<std::uint32_t, 2> weights = {1, 3};
  // Weights 1 and 3: the middle byte is 0xFF·3 / 4 = 0xBF, the low byte 0xFF / 4 = 0x3F, and the
  // top byte is dropped. All-zero weights give 0.
  EXPECT_EQ(AverageColors(pixels, weights), 0xBF003Fu);
  const std::array<std::uint32_t, 2> none = {0, 0};
  EXPECT_EQ(AverageColors(pixels, none), 0u);
}

TEST_F(QzColorMath, SumScaledColorsTruncatesEachPixelBeforeAdding) {
  const std::array<std::uint32_t, 4> white = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  const std::array<std::uint32_t, 4> quarter = {64, 64, 64, 64};
  // Each pixel is scaled by 64/256 and truncated before the sum: 255·64 / 256 = 63 = 0x3F, and
  // four of them make 0xFC.
  EXPECT_EQ(SumScaledColors(white, quarter), 0xFCFCFCu);
  // 3/4 of each is lost: three quarters of 3 truncate to 0.
  const std::array<std::uint32_t, 4> threes = {0x030303, 0x030303, 0x030303, 0x030303};
  EXPECT_EQ(SumScaledColors(threes, quarter), 0u);
  const std::array<std::uint32_t, 4> whole = {256, 0, 0, 0};
  EXPECT_EQ(SumScaledColors(white, whole), 0xFFFFFFu);
}

}  // namespace
}  // namespace qz
