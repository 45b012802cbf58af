// Affine transform of 32-bit bitmaps by a 2 x 2 matrix.
#pragma once

#include <QPoint>
#include <cstdint>
#include <memory>
#include <span>

#include "qz/base/bitmap.h"
#include "qz/base/canvas.h"
#include "qz/graphics/matrix.h"
#include "qz/graphics/resample_bitmap.h"

namespace qz {

// A new bitmap holding the part rect of bitmap transformed by m, just large enough for the
// transformed corners (rounded halves to even). m treats the y axis as pointing up: a positive
// rotation turns the picture counter-clockwise on the screen. The source area is rect when
// clip_to_rect is set, else the whole bitmap; output pixels that fall outside it get
// back_color. mode is one of the sampling modes of ResampleBitmap. Each of points is replaced
// by where it lands in the new bitmap.
//
// Null for a null bitmap, one that is not 32-bit, or a rect empty within it. Throws
// GraphicsError "The determinant is zero" for a singular m (the points are already moved then),
// and GraphicsError for a matrix that gives no finite size or a size too large to allocate
// (nothing changed then).
std::unique_ptr<Bitmap> TransformBitmap(const Bitmap* bitmap, const TMatrix2x2& m,
                                        TColor back_color, TRect rect, bool clip_to_rect,
                                        std::uint8_t mode, std::span<QPoint> points);
// The whole bitmap.
std::unique_ptr<Bitmap> TransformBitmap(const Bitmap* bitmap, const TMatrix2x2& m,
                                        TColor back_color, std::uint8_t mode,
                                        std::span<QPoint> points);

}  // namespace qz
