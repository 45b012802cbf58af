#include "cartivo/pictures/level_picture.h"

#include <algorithm>
#include <span>

namespace cartivo {

qz::Bitmap LevelBitmap(const TerrainPicture& picture) {
  if (picture.side <= 0) return qz::Bitmap();
  qz::Bitmap bitmap(picture.side, picture.side);
  for (int y = 0; y < picture.side; ++y) {
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.side,
                picture.side, bitmap.ScanLine(y));
  }
  return bitmap;
}

TerrainPicture DisplayedLevelPicture(const qz::Bitmap& level, int side, Pixel background) {
  TerrainPicture shown;
  if (side <= 0) return shown;
  shown.side = side;
  shown.pixels.assign(static_cast<std::size_t>(side) * side, background);
  if (level.Empty() || level.PixelFormat() != qz::TPixelFormat::pf32bit) return shown;
  const int w = std::min(side, level.Width());
  const int h = std::min(side, level.Height());
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = level.ScanLine(y);
    auto out = shown.pixels.begin() + static_cast<std::ptrdiff_t>(y) * side;
    std::transform(row, row + w, out, [](std::uint32_t p) { return p & 0xFFFFFF; });
  }
  return shown;
}

void SnapToTerrainColors(qz::Bitmap& picture, const TerrainColours& colours) {
  if (picture.Empty() || picture.Width() == 0 || picture.Height() == 0) return;
  picture.SetPixelFormat(qz::TPixelFormat::pf32bit);
  for (int y = 0; y < picture.Height(); ++y) {
    SnapToTerrainColors(
        std::span<Pixel>(picture.ScanLine(y), static_cast<std::size_t>(picture.Width())), colours);
  }
}

}  // namespace cartivo
