/*
 * Moves pictures between a Level's square pixel array and 32-bit bitmaps, row by row through
 * ScanLine.
 */
#include "cartivo/pictures/level_picture.h"

#include <algorithm>
#include <span>

namespace cartivo {

qz::Bitmap LevelBitmap(const TerrainPicture& picture) {
  if (picture.side <= 0) return qz::Bitmap();
  qz::Bitmap bitmap(picture.side, picture.side);
  for (int y = 0; y < picture.side; ++y) {
    // Pixels are row-major with a stride of side: with side 900, row 2 starts at index 1800.
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.side,
                picture.side, bitmap.ScanLine(y));
  }
  return bitmap;
}

PictureRows RowsOf(const qz::Bitmap& level) {
  if (level.Empty() || level.PixelFormat() != qz::TPixelFormat::pf32bit) return {};
  // The rows read level through a reference, so level must outlive them.
  return {level.Width(), level.Height(), [&level](int y) { return level.ScanLine(y); }};
}

void SnapToTerrainColors(qz::Bitmap& picture, const TerrainColours& colours) {
  if (picture.Empty() || picture.Width() == 0 || picture.Height() == 0) return;
  // Converting first makes each scan line hold Width() 32-bit Pixels, as the span assumes.
  picture.SetPixelFormat(qz::TPixelFormat::pf32bit);
  for (int y = 0; y < picture.Height(); ++y) {
    SnapToTerrainColors(
        std::span<Pixel>(picture.ScanLine(y), static_cast<std::size_t>(picture.Width())), colours);
  }
}

}  // namespace cartivo
