// The three header fields the map tools use. The header runs from offset 0 to the first
// Level; every other header byte is opaque and copied as it stands.
#pragma once

#include <cstdint>

namespace tilecopa {

struct MapHeader {
  static constexpr std::int64_t kVersionOffset = 0;
  static constexpr std::int64_t kSizeOffset = 5;
  static constexpr std::int64_t kHasUndergroundOffset = 9;
  // End of the fields read here; no Level may start before it.
  static constexpr std::int64_t kFieldsEnd = 10;

  std::int32_t version = 0;         // a MapVersion
  std::int32_t size = 0;            // N: the map is N x N Tiles
  std::uint8_t hasUnderground = 0;  // 0: one Level, otherwise two

  std::int64_t LevelCount() const { return hasUnderground ? 2 : 1; }
};

}  // namespace tilecopa
