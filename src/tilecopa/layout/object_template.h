// One entry of the Objects Table: a length-prefixed picture name and 42 fixed bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tilecopa {

struct ObjectTemplate {
  // nameLength, the fixed part and the name's own bytes make up an entry of n + 46 bytes.
  static constexpr std::int64_t kFixedSize = 42;
  static constexpr std::int64_t kOverhead = 4 + kFixedSize;
  // Offsets from the end of the name.
  static constexpr std::int64_t kTypeOffset = 16;  // 20 + n from the entry's start

  std::string name;  // single-byte text, no terminator; nameLength is its length
  std::array<std::uint8_t, 6> passability{};  // set bit: the cell is left free
  std::array<std::uint8_t, 6> actions{};      // set bit: the object is entered there
  std::uint16_t terrains = 0;                 // bit t: may stand on TerrainType t (0 .. 8)
  std::uint8_t enterCell = 0;
  std::uint8_t enterFlag = 0;
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::uint8_t enterMark = 0;
  std::uint8_t partOfGround = 0;
  std::array<std::uint8_t, 16> reserved{};

  // The "Non-enterable enter" mark: enterFlag 1 with enterMark 255; any other pair is data.
  bool HasEntranceMark() const { return enterFlag == 1 && enterMark == 255; }

  friend bool operator==(const ObjectTemplate&, const ObjectTemplate&) = default;
};

}  // namespace tilecopa
