#include "cartivo/terrain_picture.h"

#include <algorithm>

#include "cartivo/map_error.h"

namespace cartivo {

TerrainPicture LevelPicture(std::span<const std::uint8_t> level, int n,
                            const TerrainColours& colours) {
  TerrainPicture picture;
  if (n <= 0) return picture;
  const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  if (level.size() < count * 7) throw MapError("");
  picture.side = n;
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t terrain = level[i * 7];
    if (terrain >= colours.size()) throw MapError("");
    picture.pixels[i] = colours[terrain];
  }
  return picture;
}

TerrainPicture DisplayedPicture(const TerrainPicture& picture, int side, Pixel background) {
  TerrainPicture shown;
  if (side <= 0) return shown;
  shown.side = side;
  shown.pixels.assign(static_cast<std::size_t>(side) * side, background);
  const int k = std::min(side, picture.side);
  for (int y = 0; y < k; ++y) {
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.side, k,
                shown.pixels.begin() + static_cast<std::ptrdiff_t>(y) * side);
  }
  return shown;
}

}  // namespace cartivo
