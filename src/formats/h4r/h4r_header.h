// The 8-byte header at the start of a generation IV resource archive (H4R).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kH4rHeaderSize = 8;
// What our writers put in the magic field; readers take whatever is there.
inline constexpr std::array<std::uint8_t, 4> kH4rMagic = {'H', '4', 'R', 5};

struct H4rHeader {
  std::array<std::uint8_t, 4> magic = kH4rMagic;  // read, never compared
  std::uint32_t directory_offset = kH4rHeaderSize;
};

}  // namespace formats
