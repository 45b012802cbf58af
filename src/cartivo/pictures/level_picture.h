// The level pictures of the window: 32-bit bitmaps of any size, holding a Level's terrain after
// a load or whatever picture was imported, and what the window shows of them.
#pragma once

#include "cartivo/terrain_picture.h"
#include "qz/base/bitmap.h"

namespace cartivo {

// A loaded Level's picture as a level picture (an empty picture stays empty).
qz::Bitmap LevelBitmap(const TerrainPicture& picture);

// The rows of a level picture, for DisplayedPicture; a picture that is empty or not of 32 bits
// has none.
PictureRows RowsOf(const qz::Bitmap& level);

// Replaces every pixel of picture by its nearest terrain colour; an empty picture is left alone.
void SnapToTerrainColors(qz::Bitmap& picture, const TerrainColours& colours);

}  // namespace cartivo
