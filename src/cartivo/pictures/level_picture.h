// The level pictures of the window: 32-bit bitmaps of any size, holding a Level's terrain after
// a load or whatever picture was imported, and what the window shows of them.
#pragma once

#include "cartivo/terrain_picture.h"
#include "qz/base/bitmap.h"

namespace cartivo {

// A loaded Level's picture as a level picture (an empty picture stays empty).
qz::Bitmap LevelBitmap(const TerrainPicture& picture);

// A side x side picture filled with background, with level drawn at the top left and cut off
// where it is larger.
TerrainPicture DisplayedLevelPicture(const qz::Bitmap& level, int side, Pixel background);

// Replaces every pixel of picture by its nearest terrain colour; an empty picture is left alone.
void SnapToTerrainColors(qz::Bitmap& picture, const TerrainColours& colours);

}  // namespace cartivo
