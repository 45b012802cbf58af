// One map square of a Level: seven bytes, of which the map tools read four.
#pragma once

#include <cstdint>

namespace tilecopa {

struct Tile {
  static constexpr int kSize = 7;

  std::uint8_t terrainType = 0;  // a TerrainType, 0 .. 9
  std::uint8_t terrainSprite = 0;
  std::uint8_t opaque2 = 0;   // kept unchanged
  std::uint8_t opaque3 = 0;   // kept unchanged
  std::uint8_t roadType = 0;  // 0 = no road
  std::uint8_t roadSprite = 0;
  std::uint8_t opaque6 = 0;  // kept unchanged

  friend bool operator==(const Tile&, const Tile&) = default;
};

}  // namespace tilecopa
