/*
 * Integer colour arithmetic on packed words. Every mix goes through Mix, which the colour, RGB and
 * ratio variants feed with a weight in 0..256. Lightness, distance and averaging read the three
 * low bytes, either through Split or by masking. System colours are resolved through ColorToRGB
 * only where the header says so.
 */
#include "qz/graphics/color_math.h"

#include <algorithm>

namespace qz {

namespace {

constexpr std::uint32_t kRedBlue = 0xFF00FF;
constexpr std::uint32_t kGreen = 0xFF00;

// Red and blue sit in one word with eight free bits between them. A channel product of at most
// 255·256 therefore stays inside its own 16-bit slot, and the shift and mask drop the fraction
// bits. Example: c1 = 0xFF, c2 = 0, w = 128 gives 0xFF·128 = 0x7F80, and after the shift 0x7F.
std::uint32_t Mix(std::uint32_t c1, std::uint32_t c2, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((c1 & kRedBlue) * w + (c2 & kRedBlue) * v) >> 8) & kRedBlue;
  const std::uint32_t g = (((c1 & kGreen) * w + (c2 & kGreen) * v) >> 8) & kGreen;
  return rb | g;
}

struct Channels {
  int r, g, b;
};

Channels Split(std::uint32_t c) {
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
          static_cast<int>((c >> 16) & 0xFF)};
}

}  // namespace

TColor MixColors(TColor c1, TColor c2, int w) {
  return MixRGB(ColorToRGB(c1), ColorToRGB(c2), w);
}

TColor MixRGB(TColor c1, TColor c2, int w) {
  return static_cast<TColor>(Mix(static_cast<std::uint32_t>(c1), static_cast<std::uint32_t>(c2),
                                 static_cast<std::uint32_t>(w)));
}

TColor MixColorsRatio(TColor c1, TColor c2, std::uint32_t a, std::uint32_t b) {
  const std::uint64_t sum = static_cast<std::uint64_t>(a) + b;
  // The weight for c1 is a / (a + b) in 256ths, worked in 64 bits so that neither a + b nor a·256
  // can overflow. For example, a = 1 and b = 3 give w = 64.
  const std::uint32_t w = sum == 0 ? 128 : static_cast<std::uint32_t>(std::uint64_t{a} * 256 / sum);
  return static_cast<TColor>(
      Mix(static_cast<std::uint32_t>(c1), static_cast<std::uint32_t>(c2), w));
}

int Lightness(TColor c) {
  const Channels ch = Split(static_cast<std::uint32_t>(ColorToRGB(c)));
  return (std::max({ch.r, ch.g, ch.b}) + std::min({ch.r, ch.g, ch.b})) / 2;
}

TColor ChangeLightness(TColor c, std::int16_t delta) {
  const Channels ch = Split(static_cast<std::uint32_t>(ColorToRGB(c)));
  const int max = std::max({ch.r, ch.g, ch.b});
  const int s = max + std::min({ch.r, ch.g, ch.b});
  if (s == 0) {
    // Black has no hue to keep: it turns into the grey of that lightness, at most white.
    return delta > 0 ? std::min<int>(delta, 255) * 0x010101 : clBlack;
  }
  // Lightness is s / 2, so moving it by delta means scaling by (s + 2·delta) / s, and t holds that
  // factor in 256ths. Example: (100, 50, 0) with delta 25 gives s = 100 and t = 128 + 256 = 384.
  // The result is (150, 75, 0), whose lightness is 75.
  int t = delta * 512 / s + 256;
  // The cap keeps the brightest channel at or below 255 after the >> 8. Since all channels share
  // the one factor, the hue is kept.
  if (max * t > 65535) t = 65535 / max;
  // A delta of about −s/2 or lower removes the whole lightness and gives black.
  if (t <= 0) return clBlack;
  return ((ch.r * t) >> 8) | (((ch.g * t) >> 8) << 8) | (((ch.b * t) >> 8) << 16);
}

int ColorDistance(TColor c1, TColor c2) {
  return PixelDistance(static_cast<std::uint32_t>(ColorToRGB(c1)),
                       static_cast<std::uint32_t>(ColorToRGB(c2)));
}

int PixelDistance(std::uint32_t p1, std::uint32_t p2) {
  const Channels a = Split(p1), b = Split(p2);
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

std::uint32_t AverageColors(std::span<const std::uint32_t> pixels,
                            std::span<const std::uint32_t> weights) {
  const std::size_t n = std::min(pixels.size(), weights.size());
  // The sums are 64-bit because a 32-bit weight times 255, added over many pixels, would not fit
  // in 32 bits.
  std::uint64_t sum = 0, c0 = 0, c1 = 0, c2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t w = weights[i];
    sum += w;
    c0 += (pixels[i] & 0xFF) * w;
    c1 += ((pixels[i] >> 8) & 0xFF) * w;
    c2 += ((pixels[i] >> 16) & 0xFF) * w;
  }
  if (sum == 0) return 0;
  return static_cast<std::uint32_t>((c0 / sum) | ((c1 / sum) << 8) | ((c2 / sum) << 16));
}

std::uint32_t SumScaledColors(std::span<const std::uint32_t> pixels,
                              std::span<const std::uint32_t> weights) {
  const std::size_t n = std::min(pixels.size(), weights.size());
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t p = pixels[i], w = weights[i];
    // The green value stays at bits 8..15, so multiplying by w and shifting back by 16 then 8
    // leaves g·w/256 in place. Red and blue are scaled together. The 0xFF00FF00 mask keeps the
    // integer parts of both, and >> 8 returns them to bits 0..7 and 16..23.
    sum += (((p & kGreen) * w) >> 16) << 8;
    sum += (((p & kRedBlue) * w) & 0xFF00FF00u) >> 8;
  }
  return sum;
}

}  // namespace qz
