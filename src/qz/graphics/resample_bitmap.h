// Building a new 32-bit bitmap whose every pixel is sampled from a source position that a
// mapping gives.
#pragma once

#include <QPoint>
#include <cstdint>
#include <memory>

#include "qz/base/bitmap.h"
#include "qz/base/canvas.h"

namespace qz {

// Gives for output pixel p the source position (src_x, src_y), in pixel units where pixel (i, j)
// has its centre at (i, j).
using TPointMapProc = void (*)(void* data, const QPoint& p, const Bitmap& src, const Bitmap& dest,
                               double& src_x, double& src_y);

// Sampling modes.
inline constexpr std::uint8_t kSampleNearest = 0;         // the pixel under the position
inline constexpr std::uint8_t kSampleBilinear = 1;        // the four neighbours blended by distance
inline constexpr std::uint8_t kSampleNearestToBlend = 2;  // the neighbour nearest that blend
inline constexpr std::uint8_t kSampleHalfway = 3;  // halfway between the blend and that neighbour

// Clamps r to a width x height bitmap: Left and Top not below 0, Right and Bottom not beyond it.
TRect ClampToBitmap(TRect r, int width, int height);

// A new width x height bitmap (a size below 1 takes the clamped source area's) sampled from the
// part src_rect of src. The rows are produced from the bottom one up, each from left to right.
// Positions outside src_rect give back_color. Null for a null source, one that is not 32-bit,
// or an empty area. A mode beyond 3 leaves the new pixels 0. Throws GraphicsError when the new
// bitmap cannot be allocated.
std::unique_ptr<Bitmap> ResampleBitmap(const Bitmap* src, TPointMapProc map_proc, int width,
                                       int height, TColor back_color, TRect src_rect,
                                       std::uint8_t mode, void* data);

}  // namespace qz
