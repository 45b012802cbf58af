/*
 * Mixes every pixel of a 32-bit source with one colour through MixRGB and writes the result into
 * dest row by row.
 */
#include "qz/graphics/mix_bitmap.h"

#include "qz/graphics/color_math.h"
#include "qz/graphics/new_bitmap.h"

namespace qz {

void MixBitmapWithColor(Bitmap* dest, const Bitmap* src, TColor color, std::uint32_t src_weight,
                        std::uint32_t color_weight) {
  if (!dest || !src || src->Empty() || src->PixelFormat() != TPixelFormat::pf32bit) return;
  const std::uint64_t total = std::uint64_t{src_weight} + color_weight;
  if (total == 0) return;
  // This is the source's share as a 0..256 weight. For example, weights 3 and 1 give 3·256/4 =
  // 192.
  const auto d = static_cast<int>(std::uint64_t{src_weight} * 256 / total);
  // The colour is converted to pixel byte order once, so that each pixel mixes with it as a raw
  // value.
  const auto pixel_color = static_cast<TColor>(ColorToPixel(color));
  if (dest != src) {
    Allocate32(*dest, src->Width(), src->Height());
  }
  const int width = src->Width();
  for (int y = 0; y < src->Height(); ++y) {
    const std::uint32_t* in = src->ScanLine(y);
    std::uint32_t* out = dest->ScanLine(y);
    for (int x = 0; x < width; ++x) {
      out[x] = static_cast<std::uint32_t>(MixRGB(static_cast<TColor>(in[x]), pixel_color, d));
    }
  }
}

}  // namespace qz
