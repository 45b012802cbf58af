// Blending a whole 32-bit bitmap with one colour, for faded glyphs.
#pragma once

#include <cstdint>

#include "qz/base/bitmap.h"
#include "qz/base/colors.h"

namespace qz {

// Every pixel of dest := the pixel of src mixed with color in the proportion
// src_weight : color_weight, top byte 0. dest may be src; otherwise it takes src's size and
// format first. Nothing happens for a null or empty source, one that is not 32-bit, or weights
// that are both 0 (a proportion of nothing to nothing). Throws GraphicsError when dest cannot
// be given the source's size.
void MixBitmapWithColor(Bitmap* dest, const Bitmap* src, TColor color, std::uint32_t src_weight,
                        std::uint32_t color_weight);

}  // namespace qz
