/*
 * Per-channel arithmetic on RGB colours: blending toward a target, and closeness as a sum of
 * channel distances.
 */
#include "checkcontrol/check_colors.h"

#include <algorithm>
#include <cstdlib>

namespace checkcontrol {
namespace {
int Channel(qz::TColor c, int shift) {
  return (c >> shift) & 0xFF;
}
}  // namespace

qz::TColor MixColorsPercent(qz::TColor color, qz::TColor target, int total, int part) {
  const qz::TColor c = qz::ColorToRGB(color);
  const qz::TColor t = qz::ColorToRGB(target);
  if (total == 0) return c;
  qz::TColor out = 0;
  for (int shift : {0, 8, 16}) {
    const int a = Channel(c, shift);
    const int b = Channel(t, shift);
    // Truncating division, as integer division of the difference does.
    const int v = std::clamp(a + part * (b - a) / total, 0, 255);
    out |= v << shift;
  }
  return out;
}

bool ColorsClose(qz::TColor a, qz::TColor b, int limit) {
  const qz::TColor x = qz::ColorToRGB(a);
  const qz::TColor y = qz::ColorToRGB(b);
  int sum = 0;
  for (int shift : {0, 8, 16}) sum += std::abs(Channel(x, shift) - Channel(y, shift));
  return sum < limit;
}

bool IsDark(qz::TColor color) {
  return ColorsClose(color, qz::clBlack, 384);
}

}  // namespace checkcontrol
