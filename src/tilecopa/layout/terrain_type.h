// Terrain of a Tile (its byte 0), and the bit number of the same terrain in a template's
// terrain mask. Rock has no bit in the mask.
#pragma once

#include <cstdint>

namespace tilecopa {

enum class TerrainType : std::uint8_t {
  Dirt = 0,
  Sand = 1,
  Grass = 2,
  Snow = 3,
  Swamp = 4,
  Rough = 5,
  Subterranean = 6,
  Lava = 7,
  Water = 8,
  Rock = 9,
};

inline constexpr int kTerrainTypeCount = 10;
// Terrains 0 .. 8 have a bit in ObjectTemplate::terrains.
inline constexpr int kTerrainMaskBits = 9;

constexpr bool IsValidTerrainType(std::uint8_t value) {
  return value < kTerrainTypeCount;
}

}  // namespace tilecopa
