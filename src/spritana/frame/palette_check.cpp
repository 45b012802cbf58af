/*
 * Compares each frame's palette sum with that of the first line holding a palette. Lines without a
 * palette are skipped, but they still count in the reported line numbers.
 */
#include "spritana/frame/palette_check.h"

#include <numeric>

namespace spritana {

std::uint32_t PaletteSum(const Palette& palette) {
  return std::accumulate(palette.begin(), palette.end(), std::uint32_t{0});
}

std::vector<PaletteMismatch> CheckPalettes(std::span<const std::optional<Palette>> lines) {
  std::vector<PaletteMismatch> mismatches;
  std::size_t first = 0;
  while (first < lines.size() && !lines[first]) ++first;
  if (first == lines.size()) return mismatches;
  const std::int64_t s0 = PaletteSum(*lines[first]);
  for (std::size_t i = first + 1; i < lines.size(); ++i) {
    if (!lines[i]) continue;
    const std::int64_t s = PaletteSum(*lines[i]);
    // The difference is taken in 64 bits, in both directions. With s0 = 30000, a sum of 31100 is a
    // mismatch and 31000 passes.
    if (s - s0 > kPaletteSumTolerance || s0 - s > kPaletteSumTolerance)
      mismatches.push_back({i + 1, "Wrong palette in " + std::to_string(i + 1) + " Frame"});
  }
  return mismatches;
}

}  // namespace spritana
