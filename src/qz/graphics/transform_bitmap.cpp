/*
 * TransformBitmap flips the matrix's y sense and finds the integer bounds of the transformed
 * source rectangle. It moves the caller's points into the new bitmap's coordinates, then inverts
 * the matrix so each output pixel can be traced back into the source. Mode 0 runs that walk here
 * in Nearest. The other modes pass an InverseMap to ResampleBitmap, whose callback applies the
 * same inverse but leaves the position unrounded.
 */
#include "qz/graphics/transform_bitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qz/graphics/graphics_error.h"
#include "qz/graphics/new_bitmap.h"

namespace qz {

namespace {

// Corners beyond this leave no room for the width between them in an int.
constexpr double kMaxCoordinate = 1 << 30;

// Halves go to the even neighbour, as the rounding mode of the FPU has it.
double RoundEven(double v) {
  return std::nearbyint(v);
}

// NaN maps to 0. Anything else is clamped to the int range first, since casting an out-of-range
// double to int is undefined.
int SaturateToInt(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, double{std::numeric_limits<int>::min()},
                 double{std::numeric_limits<int>::max()});
  return static_cast<int>(v);
}

struct Bounds {
  int min_x, min_y, max_x, max_y;
};

Bounds TransformedBounds(const TRect& r, const TMatrix2x2& w) {
  double lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
  // These are the corners of r with Right and Bottom on the far edges, so the bounds cover whole
  // pixels.
  const int xs[] = {r.Left, r.Right, r.Left, r.Right};
  const int ys[] = {r.Top, r.Top, r.Bottom, r.Bottom};
  for (int i = 0; i < 4; ++i) {
    // Example: w = {2, 0, 0, 2} on the rect 0, 0, 3, 2 gives corners up to (6, 4). The bounds are
    // then 0..6 by 0..4, making a 6 x 4 output.
    const double x = RoundEven(w.M0 * xs[i] + w.M1 * ys[i]);
    const double y = RoundEven(w.M2 * xs[i] + w.M3 * ys[i]);
    if (!std::isfinite(x) || !std::isfinite(y)) {
      throw GraphicsError("The matrix gives the picture no finite size");
    }
    if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
      throw GraphicsError("The transformed picture would be too large");
    }
    // The first corner seeds all four extremes.
    lo_x = i == 0 ? x : std::min(lo_x, x);
    lo_y = i == 0 ? y : std::min(lo_y, y);
    hi_x = i == 0 ? x : std::max(hi_x, x);
    hi_y = i == 0 ? y : std::max(hi_y, y);
  }
  return {static_cast<int>(lo_x), static_cast<int>(lo_y), static_cast<int>(hi_x),
          static_cast<int>(hi_y)};
}

// The mapping of modes 1 to 3: from an output pixel back into the source, unrounded.
struct InverseMap {
  int min_x, min_y;
  TMatrix2x2 inverse;

  static void Map(void* data, const QPoint& p, const Bitmap&, const Bitmap&, double& src_x,
                  double& src_y) {
    const auto& self = *static_cast<const InverseMap*>(data);
    // Output pixel (x, y) has its centre at (x + min_x + 0.5, y + min_y + 0.5) in transformed
    // space. Taking 0.5 off after the inverse gives the centre-at-integer units that
    // ResampleBitmap expects.
    const double a = p.x() + self.min_x + 0.5, b = p.y() + self.min_y + 0.5;
    src_x = a * self.inverse.M0 + b * self.inverse.M1 - 0.5;
    src_y = a * self.inverse.M2 + b * self.inverse.M3 - 0.5;
  }
};

std::unique_ptr<Bitmap> Nearest(const Bitmap& src, const TRect& area, const Bounds& b,
                                const TMatrix2x2& inv, TColor back_color) {
  auto dest = NewBitmap32(b.max_x - b.min_x, b.max_y - b.min_y);
  const std::uint32_t back = ColorToPixel(back_color);
  for (int y = dest->Height() - 1; y >= 0; --y) {
    std::uint32_t* out = dest->ScanLine(y);
    const double cy = y + b.min_y + 0.5;
    for (int x = 0; x < dest->Width(); ++x) {
      const double cx = x + b.min_x + 0.5;
      // This is the same inverse as InverseMap::Map, rounded to a source pixel with halves going
      // to even.
      const double sx = RoundEven(cx * inv.M0 + cy * inv.M1 - 0.5);
      const double sy = RoundEven(cx * inv.M2 + cy * inv.M3 - 0.5);
      // The test is made on the double before the cast, so a far-off position never becomes an
      // int. Right and Bottom are exclusive.
      const bool inside =
          sx >= area.Left && sx <= area.Right - 1 && sy >= area.Top && sy <= area.Bottom - 1;
      out[x] = inside ? src.ScanLine(static_cast<int>(sy))[static_cast<int>(sx)] : back;
    }
  }
  return dest;
}

}  // namespace

std::unique_ptr<Bitmap> TransformBitmap(const Bitmap* bitmap, const TMatrix2x2& m,
                                        TColor back_color, TRect rect, bool clip_to_rect,
                                        std::uint8_t mode, std::span<QPoint> points) {
  if (!bitmap || bitmap->PixelFormat() != TPixelFormat::pf32bit) return nullptr;
  const TRect clamped = ClampToBitmap(rect, bitmap->Width(), bitmap->Height());
  if (clamped.Right <= clamped.Left || clamped.Bottom <= clamped.Top) return nullptr;
  // The clamped rect always sets the output bounds; clip_to_rect only decides which source pixels
  // may be read. Without it, source pixels outside the rect show wherever the bounds reach them.
  const TRect area = clip_to_rect ? clamped : TRect{0, 0, bitmap->Width(), bitmap->Height()};
  // The caller's y axis points up, the bitmap's rows go down.
  TMatrix2x2 w{m.M0, -m.M1, -m.M2, m.M3};
  const Bounds b = TransformedBounds(clamped, w);
  for (QPoint& p : points) {
    // Each point is mapped as a pixel centre with the forward matrix and rounded like the corners.
    // It is then shifted by the bounds' top-left so it indexes the new bitmap, and saturated to
    // the int range.
    const double x = p.x() + 0.5, y = p.y() + 0.5;
    p = QPoint(SaturateToInt(RoundEven(x * w.M0 + y * w.M1 - 0.5) - b.min_x),
               SaturateToInt(RoundEven(x * w.M2 + y * w.M3 - 0.5) - b.min_y));
  }
  // Inversion has to follow the bounds and the points, which both use the forward matrix w.
  InvertMatrix(w);
  if (mode == kSampleNearest) return Nearest(*bitmap, area, b, w, back_color);
  InverseMap map{b.min_x, b.min_y, w};
  return ResampleBitmap(bitmap, &InverseMap::Map, b.max_x - b.min_x, b.max_y - b.min_y, back_color,
                        area, mode, &map);
}

std::unique_ptr<Bitmap> TransformBitmap(const Bitmap* bitmap, const TMatrix2x2& m,
                                        TColor back_color, std::uint8_t mode,
                                        std::span<QPoint> points) {
  // A Right and Bottom of 0x7FFFFFFF are clamped to the bitmap's size, so the rect becomes the
  // whole bitmap.
  return TransformBitmap(bitmap, m, back_color, TRect{0, 0, 0x7FFFFFFF, 0x7FFFFFFF}, false, mode,
                         points);
}

}  // namespace qz
