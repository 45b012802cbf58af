// The headers of an ICN sprite set: {u16 count, u32 total size}, then count sprite headers,
// then the sprites' data. A sprite's data starts at 6 + its data offset within the entry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kIcnHeaderSize = 6;
inline constexpr std::size_t kIcnSpriteHeaderHMMISize = 12;
// Generation II puts a type byte between the height and the data offset.
inline constexpr std::size_t kIcnSpriteHeaderHMMIISize = 13;

struct IcnHeader {
  std::uint16_t count = 0;
  std::uint32_t total_size = 0;  // not used by the editor
};

struct IcnSpriteHeader {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t type = 0;  // generation II only; not used by the editor
  std::uint32_t data_offset = 0;
};

}  // namespace formats
