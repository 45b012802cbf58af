/*
 * ResampleBitmap clamps the source area, allocates the output and asks map_proc for each output
 * pixel's source position. In mode 0 it reads the pixel under the rounded position; the other
 * modes hand the position to Blend. Blend weights the up to four neighbours around the position in
 * 256ths and averages them. For modes 2 and 3 it then picks or mixes in the neighbour whose colour
 * is closest to that average.
 */
#include "qz/graphics/resample_bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "qz/graphics/color_math.h"
#include "qz/graphics/new_bitmap.h"

namespace qz {

namespace {

constexpr std::uint32_t kNoTopByte = 0x00FFFFFF;

// Inside [low, high], decided on the double so that a far or non-finite position never becomes
// an integer it does not fit.
bool Within(double v, int low, int high) {
  return v >= low && v <= high;
}

std::uint32_t Blend(const Bitmap& src, double sx, double sy, const TRect& area, std::uint32_t back,
                    std::uint8_t mode) {
  // px and py name the lower-right neighbour, and fx and fy are the distances past the upper-left
  // one. Example: sx = 2.25 gives px = 3 and fx = 0.25, so column 2 takes 0.75 and column 3 takes
  // 0.25.
  const double px = std::floor(sx + 1), py = std::floor(sy + 1);
  if (!Within(px, area.Left, area.Right) || !Within(py, area.Top, area.Bottom)) return back;
  const int p = static_cast<int>(px), q = static_cast<int>(py);
  const double fx = sx + 1 - px, fy = sy + 1 - py;
  const std::array<double, 4> shares = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const std::array<QPoint, 4> at = {QPoint(p - 1, q - 1), QPoint(p, q - 1), QPoint(p - 1, q),
                                    QPoint(p, q)};
  std::array<std::uint32_t, 4> pixels{}, weights{};
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const QPoint n = at[i];
    // Neighbours outside the bitmap keep weight 0 and stay out of the sum, so only the pixels that
    // exist are blended.
    if (n.x() < 0 || n.x() >= src.Width() || n.y() < 0 || n.y() >= src.Height()) continue;
    // Flooring each share means four present neighbours add up to somewhere from 253 to 256, never
    // more.
    weights[i] = static_cast<std::uint32_t>(std::floor(shares[i] * 256));
    pixels[i] = src.ScanLine(n.y())[n.x()] & kNoTopByte;
    sum += weights[i];
  }
  if (sum == 0) return back;
  // A partial set at an edge, or a floored total of 253 or 254, is renormalised by AverageColors.
  // A total of 255 or 256 is summed directly by SumScaledColors.
  const std::uint32_t u =
      sum < 255 ? AverageColors(pixels, weights) : SumScaledColors(pixels, weights);
  if (mode == kSampleBilinear) return u;
  std::size_t nearest = 0;
  int best = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < 4; ++i) {
    // A neighbour with weight 0 keeps the int maximum, so it can never win over a present one. A
    // real distance is at most 3·255².
    const int d = weights[i] != 0 ? PixelDistance(u, pixels[i]) : std::numeric_limits<int>::max();
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (mode == kSampleNearestToBlend) return pixels[nearest];
  return static_cast<std::uint32_t>(
      MixRGB(static_cast<TColor>(u), static_cast<TColor>(pixels[nearest]), 128));
}

}  // namespace

TRect ClampToBitmap(TRect r, int width, int height) {
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, width);
  r.Bottom = std::min(r.Bottom, height);
  return r;
}

std::unique_ptr<Bitmap> ResampleBitmap(const Bitmap* src, TPointMapProc map_proc, int width,
                                       int height, TColor back_color, TRect src_rect,
                                       std::uint8_t mode, void* data) {
  if (!src || src->PixelFormat() != TPixelFormat::pf32bit) return nullptr;
  const TRect area = ClampToBitmap(src_rect, src->Width(), src->Height());
  if (area.Right <= area.Left || area.Bottom <= area.Top) return nullptr;
  if (width < 1) width = area.Width();
  if (height < 1) height = area.Height();
  const std::uint32_t back = ColorToPixel(back_color);
  auto dest = NewBitmap32(width, height);
  // A missing map_proc also returns the allocated bitmap without sampling.
  if (mode > kSampleHalfway || !map_proc) return dest;
  for (int y = height - 1; y >= 0; --y) {
    std::uint32_t* out = dest->ScanLine(y);
    for (int x = 0; x < width; ++x) {
      double sx = 0, sy = 0;
      map_proc(data, QPoint(x, y), *src, *dest, sx, sy);
      if (mode != kSampleNearest) {
        out[x] = Blend(*src, sx, sy, area, back, mode);
        continue;
      }
      // Mode 0 rounds to the nearest pixel centre under the current rounding mode. It then tests
      // the position against the area with Right and Bottom exclusive, on the double before any
      // cast.
      const double rx = std::nearbyint(sx), ry = std::nearbyint(sy);
      out[x] = Within(rx, area.Left, area.Right - 1) && Within(ry, area.Top, area.Bottom - 1)
                   ? src->ScanLine(static_cast<int>(ry))[static_cast<int>(rx)]
                   : back;
    }
  }
  return dest;
}

}  // namespace qz
