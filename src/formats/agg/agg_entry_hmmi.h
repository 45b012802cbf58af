// A generation I entry of an AGG archive's table: 14 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kAggEntryHMMISize = 14;

struct AggEntryHMMI {
  std::uint16_t key = 0;  // not used by the editor
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint32_t extra = 0;  // not used by the editor
};

}  // namespace formats
