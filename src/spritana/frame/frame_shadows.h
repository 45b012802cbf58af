// Shadows and the light border painted onto a frame before it is encoded. Rows count from
// the bottom of the picture; the bottom row and the two leftmost columns never start a
// shadow or a border. Everything painted stays inside the picture: a shadow that would climb
// past the top row, or a border beside the right edge or above the top row, is cut there.
#pragma once

#include "spritana/frame/frame_picture.h"

namespace spritana {

// A creature's shadow in index 4: the figure's silhouette flattened onto its lowest rows,
// following the figure for 4 rows and then climbing one row for every three.
void PaintCreatureShadow(FramePicture& frame);

// A map object's shadow in index 4: it climbs two rows for every three of the figure after
// its first 4 rows and leans one column to the left for every three rows.
void PaintObjectShadow(FramePicture& frame);

// Index 5 on every transparent pixel beside a figure pixel (not a shadow or border pixel),
// left, right, below and above.
void PaintLightBorder(FramePicture& frame);

}  // namespace spritana
