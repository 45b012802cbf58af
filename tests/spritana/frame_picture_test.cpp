/*
 * Checks ReadFramePicture, which reads an 8-bit BMP into a FramePicture with its palette or
 * returns no picture and a reason. Refusals cover non-BMP bytes, 24 bits, compression, zero width
 * or height, and pixels or palette running past the file's end. The last test checks that row
 * order in the BMP leaves the frame unchanged.
 */
#include "spritana/frame/frame_picture.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "support/picture_fixture.h"

namespace {

using common::Bytes;

// A full 1024-byte palette, compared back byte for byte after reading.
const Bytes kPalette = fixtures::Pattern(1024, 7);

struct BadBmp {
  const char* name;
  Bytes file;
  const char* error;
};

Bytes Spec(fixtures::BmpSpec spec, std::size_t pixels) {
  return fixtures::MakeBmp(spec, Bytes(pixels, 9), kPalette);
}

class RefusedBmpTest : public testing::TestWithParam<BadBmp> {};

TEST_P(RefusedBmpTest, IsRefusedWithAReason) {
  const spritana::FramePictureResult read = spritana::ReadFramePicture(GetParam().file);
  EXPECT_FALSE(read.picture);
  EXPECT_EQ(read.error, GetParam().error);
}

Bytes Truncated() {
  // The 8 x 8 file holds 64 pixel bytes; cutting 9 leaves fewer than the header promises.
  Bytes b = Spec({.width = 8, .height = 8}, 64);
  b.resize(b.size() - 9);
  return b;
}

Bytes PaletteOutside() {
  // Byte 46 is where the info header's colours-used field starts (14-byte file header plus 32), so
  // 0xFFFF asks for 65535 four-byte entries.
  Bytes b = Spec({.width = 2, .height = 1}, 2);
  b[46] = 0xFF;  // colours used: far more entries than the file holds
  b[47] = 0xFF;
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedBmpTest,
    testing::Values(
        BadBmp{"NotBmp", Bytes(80, 'x'), "Not a BMP picture"},
        BadBmp{"Bits24", fixtures::MakeBmp({.width = 2, .height = 2, .bits = 24}, Bytes(12, 1), {}),
               "Unsupported BMP: 24 bits per pixel (sprite frames have 8)"},
        BadBmp{"Rle", Spec({.width = 4, .height = 1, .compression = 1}, 4),
               "Unsupported BMP: compressed pictures cannot be converted"},
        BadBmp{"HeightZero", Spec({.width = 4, .height = 0}, 0),
               "Damaged BMP: the picture has no pixels"},
        BadBmp{"WidthZero", Spec({.width = 0, .height = 3}, 0),
               "Damaged BMP: the picture has no pixels"},
        BadBmp{"PixelsOutside", Truncated(), "Damaged BMP: the pixels do not fit in the file"},
        BadBmp{"PaletteOutside", PaletteOutside(),
               "Damaged BMP: the palette does not fit in the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A positive BMP height stores rows bottom-up and a negative one top-down; both must yield the
// same pixels, with TopRow(0) holding the first five given indices.
TEST(FramePictureTest, BottomUpAndTopDownGiveTheSameFrame) {
  const Bytes indices = spritana_fixtures::Figure(5, 3, 2);
  const auto up =
      spritana::ReadFramePicture(fixtures::MakeBmp({.width = 5, .height = 3}, indices, kPalette));
  const auto down =
      spritana::ReadFramePicture(fixtures::MakeBmp({.width = 5, .height = -3}, indices, kPalette));
  ASSERT_TRUE(up.picture) << up.error;
  ASSERT_TRUE(down.picture) << down.error;
  EXPECT_EQ(up.picture->pixels, down.picture->pixels);
  EXPECT_EQ(up.picture->height, 3u);
  EXPECT_EQ(Bytes(up.picture->TopRow(0), up.picture->TopRow(0) + 5),
            Bytes(indices.begin(), indices.begin() + 5));
  EXPECT_EQ(Bytes(up.picture->palette.begin(), up.picture->palette.end()), kPalette);
}

}  // namespace
