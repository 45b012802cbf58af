// A generation II entry of an AGG archive's table: 12 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kAggEntryHMMIISize = 12;

struct AggEntryHMMII {
  std::uint32_t key = 0;  // not used by the editor
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

}  // namespace formats
