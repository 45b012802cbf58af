/*
 * Checks FindFrameBounds on drawn frames. The expected values show left one column before the
 * first visible pixel, top at the first visible row, and right and bottom one past the last.
 */
#include "spritana/frame/frame_bounds.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

struct BoundsCase {
  const char* name;
  spritana::FramePicture frame;
  spritana::FrameBounds bounds;
};

// At counts rows from the bottom, so 31 - 7 = 24 puts the index-9 pixel where the bounds come out
// as 9, 7, 11, 8.
spritana::FramePicture SinglePixel() {
  spritana::FramePicture f =
      spritana_fixtures::Draw(spritana_fixtures::Drawing(32, std::string(32, '.')));
  f.At(31 - 7, 10) = 9;  // column 10, row 7 from the top
  return f;
}

class FrameBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(FrameBoundsTest, FindsTheVisibleRectangle) {
  const spritana::FrameBounds b = spritana::FindFrameBounds(GetParam().frame);
  const spritana::FrameBounds& e = GetParam().bounds;
  EXPECT_EQ(b.left, e.left);
  EXPECT_EQ(b.top, e.top);
  EXPECT_EQ(b.right, e.right);
  EXPECT_EQ(b.bottom, e.bottom);
}

// With no visible pixel, Empty gives top and bottom both equal to the height 3, left -1, and right
// 6 for a 5-column frame.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameBoundsTest,
    testing::Values(
        BoundsCase{"SinglePixel", SinglePixel(), {9, 7, 11, 8}},
        BoundsCase{"ColumnZeroThenFive",
                   spritana_fixtures::Draw({"......", "4.....", "......", ".....#", "......"}),
                   {-1, 1, 6, 4}},
        BoundsCase{"Empty", spritana_fixtures::Draw({".....", ".....", "....."}), {-1, 3, 6, 3}},
        BoundsCase{"Full", spritana_fixtures::Draw({"##", "##"}), {-1, 0, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
