#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cartivo/terrain_picture.h"

namespace cartivo {
namespace {

struct SnapCase {
  Pixel pixel;
  int terrain;
};

TEST(SnapToTerrainColors, TakesTheNearestColourAndTheLowerIndexOnATie) {
  const SnapCase cases[] = {
      {PixelFromRgb(255, 255, 255), 3},  // Snow
      {PixelFromRgb(255, 0, 0), 6},      // Subterranean
      {PixelFromRgb(0, 0, 255), 8},      // Water
      {PixelFromRgb(0, 255, 0), 4},      // Swamp
      {PixelFromRgb(0, 0, 0), 9},        // Rock
      {0xFF000000u, 9},                  // the top byte plays no part
      {PixelFromRgb(0xDE, 0xCE, 0x8C), 1},
      // Exactly halfway between two terrain colours, and nearer to them than to any other.
      {PixelFromRgb(0x6B, 0x35, 0x04), 0},  // Dirt / Subterranean
      {PixelFromRgb(0x25, 0x46, 0x25), 2},  // Grass / Lava
      {PixelFromRgb(0x00, 0x21, 0x00), 2},  // Grass / Rock
      {PixelFromRgb(0x29, 0x4E, 0x6F), 7},  // Lava / Water
  };
  std::vector<Pixel> pixels;
  for (const auto& c : cases) pixels.push_back(c.pixel);
  SnapToTerrainColors(pixels, kTerrainColours);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    EXPECT_EQ(pixels[i], kTerrainColours[static_cast<std::size_t>(cases[i].terrain)])
        << "case " << i;
  }
}

TEST(BmpFileBytes, WritesHeadersAndRowsBottomUp) {
  const TerrainPicture picture{2,
                               {kTerrainColours[0], kTerrainColours[1],  // top row
                                kTerrainColours[8], kTerrainColours[9]}};
  const std::vector<std::uint8_t> expected = {
      'B',  'M',  70,   0, 0,    0,    0,    0, 0, 0, 54, 0, 0, 0,  // file header
      40,   0,    0,    0, 2,    0,    0,    0, 2, 0, 0,  0, 1, 0, 32, 0, 0, 0, 0, 0, 16,
      0,    0,    0,    0, 0,    0,    0,    0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // info header
      0x94, 0x52, 0x08, 0, 0x00, 0x00, 0x00, 0,  // bottom row: Water, Rock
      0x08, 0x39, 0x52, 0, 0x8C, 0xCE, 0xDE, 0,  // top row: Dirt, Sand
  };
  EXPECT_EQ(BmpFileBytes(picture), expected);
}

}  // namespace
}  // namespace cartivo
