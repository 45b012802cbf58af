/*
 * Builds the 7-byte tiles of a Level of side m from its terrain picture. The overlapping top-left
 * corner of the old Level of side n is copied first, the edge tiles of its rows may have their
 * roads extended, and then each pixel's colour decides the terrain byte. A new sprite is drawn
 * only where the terrain differs.
 */
#include <algorithm>
#include <cstring>

#include "cartivo/map_error.h"
#include "cartivo/save_map.h"

namespace cartivo {

namespace {

constexpr std::size_t kTile = 7;
constexpr std::uint8_t kRoadEnd = 15;

std::uint8_t TerrainOf(Pixel pixel, const TerrainColours& colours) {
  for (std::size_t j = 0; j < colours.size(); ++j) {
    if (colours[j] == pixel) return static_cast<std::uint8_t>(j);
  }
  return kRock;
}

// Terrain 1 takes one of the first 11 sprites two times in three (Below(3) gives 1 or 2), else one
// of 24.
std::uint8_t NewTerrainSprite(std::uint8_t terrain, MapRandom& random) {
  if (terrain == 1)
    return static_cast<std::uint8_t>(random.Below(3) > 0 ? random.Below(11) : random.Below(24));
  if (terrain == kRock) return static_cast<std::uint8_t>(random.Below(8));
  return 0;
}

// Only a tile whose byte 5 equals kRoadEnd, with byte 4 set, is changed, to 12 or 13.
void ExtendRoad(std::uint8_t* tile, MapRandom& random) {
  if (tile[4] != 0 && tile[5] == kRoadEnd)
    tile[5] = static_cast<std::uint8_t>(12 + random.Below(2));
}

}  // namespace

std::vector<std::uint8_t> MakeLevelTiles(const TerrainPicture& picture, int m,
                                         std::optional<std::span<const std::uint8_t>> old_level,
                                         int n, bool extend_roads, const TerrainColours& colours,
                                         MapRandom& random) {
  if (m <= 0) return {};
  if (picture.side != m ||
      picture.pixels.size() != static_cast<std::size_t>(m) * static_cast<std::size_t>(m)) {
    throw MapError("");
  }
  const auto side = static_cast<std::size_t>(m);
  std::vector<std::uint8_t> tiles(kTile * side * side, 0);
  if (old_level) {
    const auto old_side = static_cast<std::size_t>(std::max(n, 0));
    if (old_level->size() < kTile * old_side * old_side) throw MapError("");
    // For example, n = 36 and m = 18 give k = 18: each of 18 rows copies 126 bytes from old offset
    // 252·y to new offset 126·y.
    const std::size_t k = std::min(old_side, side);
    for (std::size_t y = 0; y < k; ++y) {
      std::memcpy(tiles.data() + kTile * y * side, old_level->data() + kTile * y * old_side,
                  kTile * k);
    }
    if (extend_roads) {
      for (std::size_t y = 0; y < side; ++y) {
        ExtendRoad(tiles.data() + kTile * (y * side + side - 1), random);
        ExtendRoad(tiles.data() + kTile * (y * side), random);
      }
    }
  }
  for (std::size_t i = 0; i < side * side; ++i) {
    std::uint8_t* tile = tiles.data() + kTile * i;
    const std::uint8_t terrain = TerrainOf(picture.pixels[i], colours);
    // An unchanged terrain keeps the copied sprite.
    if (terrain != tile[0]) {
      tile[0] = terrain;
      tile[1] = NewTerrainSprite(terrain, random);
    }
  }
  return tiles;
}

}  // namespace cartivo
