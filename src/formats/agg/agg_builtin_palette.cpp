#include "formats/agg/agg_builtin_palette.h"

#include <cstddef>

namespace formats {

namespace {

void Set(AggPalette& p, std::size_t i, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  p[3 * i] = r;
  p[3 * i + 1] = g;
  p[3 * i + 2] = b;
}

void Grey(AggPalette& p, std::size_t i, std::uint8_t level) {
  Set(p, i, level, level, level);
}

// Ramps of 16 entries, each one hue from light to dark, the hues going round the colour
// circle; they fill [first, last].
void ColourRamps(AggPalette& p, std::size_t first, std::size_t last) {
  constexpr int kSteps = 16;
  constexpr int kHues = 14;
  for (std::size_t i = first; i <= last; ++i) {
    const int ramp = static_cast<int>((i - first) / kSteps);
    const int step = static_cast<int>((i - first) % kSteps);
    const int value = 63 - step * 55 / (kSteps - 1);  // 63 down to 8
    const int low = value / 4;                        // the weakest channel of a ramp
    const int hue = (ramp % kHues) * 6 * 64 / kHues;  // 0 .. 6 sectors of 64
    const int sector = hue / 64;
    const int f = hue % 64;
    const int rising = low + (value - low) * f / 64;
    const int falling = value - (value - low) * f / 64;
    int r = 0, g = 0, b = 0;
    switch (sector) {
      case 0:
        r = value, g = rising, b = low;
        break;
      case 1:
        r = falling, g = value, b = low;
        break;
      case 2:
        r = low, g = value, b = rising;
        break;
      case 3:
        r = low, g = falling, b = value;
        break;
      case 4:
        r = rising, g = low, b = value;
        break;
      default:
        r = value, g = low, b = falling;
        break;
    }
    Set(p, i, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
        static_cast<std::uint8_t>(b));
  }
}

AggPalette GenerationI() {
  AggPalette p{};
  Grey(p, 0, 0);
  Grey(p, 1, 63);
  // 60, 58, 56, ... 33: fourteen steps of about two levels.
  for (int k = 0; k < 14; ++k) Grey(p, 2 + k, static_cast<std::uint8_t>(60 - (k * 27 + 6) / 13));
  ColourRamps(p, 16, 254);
  Grey(p, 255, 63);
  return p;
}

AggPalette GenerationII() {
  AggPalette p{};  // 0 to 9 and 246 to 255 stay black
  Grey(p, 10, 63);
  // 60, 58, 55, 53, 50, ...: steps of two and three levels in turn.
  for (int k = 0; k < 24; ++k) Grey(p, 11 + k, static_cast<std::uint8_t>(60 - k * 5 / 2));
  ColourRamps(p, 35, 245);
  return p;
}

}  // namespace

AggPalette BuiltInAggPalette(AggGeneration generation) {
  static const AggPalette kI = GenerationI();
  static const AggPalette kII = GenerationII();
  return generation == AggGeneration::kHMMII ? kII : kI;
}

}  // namespace formats
