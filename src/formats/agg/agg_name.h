// A name record of an AGG archive: 15 bytes, one per entry in table order, together at the
// very end of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kAggNameSize = 15;

struct AggName {
  // The entry's file name, ended by a zero byte unless it fills all 15 bytes.
  std::array<std::uint8_t, kAggNameSize> text{};
};

}  // namespace formats
