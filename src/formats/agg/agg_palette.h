// The palettes that colour AGG pictures, tiles and sprites, which carry none of their own.
// Each generation's games have one standard palette; the conversions take the palettes they
// are given (AggPalettesFor finds them for the open archive).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/agg/agg_generation.h"

namespace formats {

inline constexpr std::size_t kAggPaletteBytes = 768;
inline constexpr std::uint8_t kAggPaletteMaxLevel = 63;

// 256 entries of red, green and blue levels from 0 to 63.
using AggPalette = std::array<std::uint8_t, kAggPaletteBytes>;

// The palette of each generation, where one is known.
struct AggPalettes {
  std::optional<AggPalette> hmmi;
  std::optional<AggPalette> hmmii;

  const AggPalette* For(AggGeneration generation) const {
    const auto& p = generation == AggGeneration::kHMMII ? hmmii : hmmi;
    return p ? &*p : nullptr;
  }
};

// A palette stored as 768 bytes of levels; nothing when the size is wrong or a level lies
// above 63.
std::optional<AggPalette> ParseAggPalette(std::span<const std::uint8_t> bytes);

}  // namespace formats
