/*
 * Checks CropFrame, which resizes a frame in place to a given width and height. It returns an
 * empty string on success or a reason when it refuses.
 */
#include "spritana/frame/frame_crop.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

using spritana_fixtures::Draw;
using spritana_fixtures::Drawing;
using spritana_fixtures::Drawn;

struct CropCase {
  const char* name;
  std::uint32_t width, height;
  Drawing expected;
};

class FrameCropTest : public testing::TestWithParam<CropCase> {};

// The top-left corner is kept; beyond the old picture the frame is transparent.
TEST_P(FrameCropTest, KeepsTheTopLeftCorner) {
  spritana::FramePicture f = Draw({"123", "4#6"});
  // Size and pixels are checked only once the empty result shows the crop was done.
  ASSERT_EQ(spritana::CropFrame(f, GetParam().width, GetParam().height), "");
  EXPECT_EQ(f.width, GetParam().width);
  EXPECT_EQ(f.height, GetParam().height);
  EXPECT_EQ(Drawn(f), GetParam().expected);
}

// Every case crops the same 3 x 2 drawing; WiderShorter pads a new transparent column while
// dropping the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FrameCropTest,
    testing::Values(CropCase{"Smaller", 2, 1, {"12"}}, CropCase{"Same", 3, 2, {"123", "4#6"}},
                    CropCase{"Larger", 5, 4, {"123..", "4#6..", ".....", "....."}},
                    CropCase{"WiderShorter", 4, 1, {"123."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameCropTest, RefusesEmptyAndHugeSizesAndKeepsTheFrame) {
  spritana::FramePicture f = Draw({"12", "34"});
  EXPECT_EQ(spritana::CropFrame(f, 0, 5), "The fixed size must be at least 1 x 1 pixels");
  EXPECT_EQ(spritana::CropFrame(f, 100000, 100000),
            "The fixed size 100000 x 100000 is too large for a sprite");
  // Both refusals leave the 2 x 2 drawing as it was, so a refused crop changes nothing.
  EXPECT_EQ(Drawn(f), (Drawing{"12", "34"}));
}

}  // namespace
