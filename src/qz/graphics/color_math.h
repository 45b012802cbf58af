// Integer colour arithmetic on packed RGB values. Weights run 0..256 and mean W/256; every
// channel operation truncates. Red and blue are worked on together in one 32-bit word (mask
// $FF00FF) and green alone, so a mix costs two multiplications per colour.
#pragma once

#include <cstdint>
#include <span>

#include "qz/base/colors.h"

namespace qz {

// C1 in the proportion W : 256 - W with C2, system colours resolved first. W lies in 0..256.
TColor MixColors(TColor c1, TColor c2, int w);
// The same on values taken as they are (pixels, resolved colours).
TColor MixRGB(TColor c1, TColor c2, int w);
// C1 and C2 in the proportion A : B. Both 0 gives the half-and-half mix, the only proportion
// that favours neither.
TColor MixColorsRatio(TColor c1, TColor c2, std::uint32_t a, std::uint32_t b);

// (brightest + darkest channel) div 2, a system colour resolved first.
int Lightness(TColor c);
// Scales all three channels by one factor so that the lightness moves by about delta and the hue
// stays; the brightest channel never passes 255.
TColor ChangeLightness(TColor c, std::int16_t delta);

// Sum of the squared channel differences, system colours resolved first.
int ColorDistance(TColor c1, TColor c2);
// The same on pixel values: no resolving, the top byte left out.
int PixelDistance(std::uint32_t p1, std::uint32_t p2);

// Weighted mean per channel, Σ(channel·weight) div Σweight; top byte 0. Weights that add up to
// 0 give black. Pixels and weights are walked together up to the shorter of the two.
std::uint32_t AverageColors(std::span<const std::uint32_t> pixels,
                            std::span<const std::uint32_t> weights);
// Σ of every pixel scaled by weight/256, summed as plain 32-bit words: meant for weights that add
// up to 255 or 256, where no channel carries into the next.
std::uint32_t SumScaledColors(std::span<const std::uint32_t> pixels,
                              std::span<const std::uint32_t> weights);

// Red and blue bytes swapped: a colour becomes a pixel value and back.
constexpr std::uint32_t SwapRedBlue(std::uint32_t v) {
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

}  // namespace qz
