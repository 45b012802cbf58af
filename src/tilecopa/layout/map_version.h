// The format number at the start of a map: which edition of the game wrote it.
#pragma once

#include <cstdint>

namespace tilecopa {

enum class MapVersion : std::int32_t {
  RestorationOfErathia = 14,
  ArmageddonsBlade = 21,
  ShadowOfDeath = 28,
  Wyrdane = 51,
};

// True for the four editions the map tools know.
constexpr bool IsKnownMapVersion(std::int32_t value) {
  return value == 14 || value == 21 || value == 28 || value == 51;
}

}  // namespace tilecopa
