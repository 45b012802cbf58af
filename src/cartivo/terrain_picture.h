// The ten terrain colours and the pictures of Levels. Pictures hold 32-bit pixels in the
// picture form: blue in the lowest byte, red in the third, the top byte 0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace cartivo {

using Pixel = std::uint32_t;
using TerrainColours = std::array<Pixel, 10>;

constexpr Pixel PixelFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Pixel>(r) << 16 | static_cast<Pixel>(g) << 8 | b;
}

// Indexed by TerrainType: Dirt, Sand, Grass, Snow, Swamp, Rough, Subterranean, Lava, Water, Rock.
inline constexpr TerrainColours kTerrainColours = {
    PixelFromRgb(0x52, 0x39, 0x08), PixelFromRgb(0xDE, 0xCE, 0x8C), PixelFromRgb(0x00, 0x42, 0x00),
    PixelFromRgb(0xB5, 0xC6, 0xC6), PixelFromRgb(0x4A, 0x84, 0x6B), PixelFromRgb(0x84, 0x73, 0x31),
    PixelFromRgb(0x84, 0x31, 0x00), PixelFromRgb(0x4A, 0x4A, 0x4A), PixelFromRgb(0x08, 0x52, 0x94),
    PixelFromRgb(0x00, 0x00, 0x00)};

inline constexpr int kWater = 8;
inline constexpr int kRock = 9;

// A square picture of side x side pixels, row by row.
struct TerrainPicture {
  int side = 0;
  std::vector<Pixel> pixels;

  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * side + x]; }
};

// The picture of a Level of n x n Tiles: each pixel has the colour of its Tile's terrain.
// Throws MapError with an empty message for a terrain byte above 9.
TerrainPicture LevelPicture(std::span<const std::uint8_t> level, int n,
                            const TerrainColours& colours);

// The rows of a picture of any size: the window's level pictures (bitmaps of whatever size
// was imported) and the square pictures of loaded Levels alike.
struct PictureRows {
  int width = 0;
  int height = 0;
  std::function<const Pixel*(int y)> row;  // the width pixels of row y, the top row 0
};

PictureRows RowsOf(const TerrainPicture& picture);

// A side x side picture filled with background, with picture drawn at the top left (the top
// byte of its pixels dropped) and cut off where it is larger: what the window shows and what a
// save reads.
TerrainPicture DisplayedPicture(const PictureRows& picture, int side, Pixel background);

// The index of the terrain colour nearest to pixel by the sum of the squared differences of its
// blue, green and red bytes (the top byte is ignored). Of equally near colours the lowest index
// wins, so that a picture snaps the same way everywhere.
int NearestTerrain(Pixel pixel, const TerrainColours& colours);

// Replaces every pixel by its nearest terrain colour, in pixel form (top byte 0).
void SnapToTerrainColors(std::span<Pixel> pixels, const TerrainColours& colours);

// The picture as a 32-bit BMP file: file and info headers, then the rows from the bottom one up.
std::vector<std::uint8_t> BmpFileBytes(const TerrainPicture& picture);

}  // namespace cartivo
