/*
 * Checks a stored palette before copying it: the size must be exactly 768 bytes, and no level may
 * lie above 63.
 */
#include "formats/agg/agg_palette.h"

#include <algorithm>

namespace formats {

std::optional<AggPalette> ParseAggPalette(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kAggPaletteBytes) return std::nullopt;
  if (std::any_of(bytes.begin(), bytes.end(),
                  [](std::uint8_t l) { return l > kAggPaletteMaxLevel; }))
    return std::nullopt;
  AggPalette p;
  std::copy(bytes.begin(), bytes.end(), p.begin());
  return p;
}

}  // namespace formats
