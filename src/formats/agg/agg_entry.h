// The directory of an AGG archive of generations I and II: a u16 entry count at offset 0,
// the entry table from offset 2, the entries' bytes, and one 15-byte name record per entry
// at the very end of the file, in table order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kAggCountSize = 2;
inline constexpr std::size_t kAggEntryHMMISize = 14;
inline constexpr std::size_t kAggEntryHMMIISize = 12;
inline constexpr std::size_t kAggNameSize = 15;

// A generation I table entry, 14 bytes.
struct AggEntryHMMI {
  std::uint16_t key = 0;  // not used by the editor
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint32_t extra = 0;  // not used by the editor
};

// A generation II table entry, 12 bytes.
struct AggEntryHMMII {
  std::uint32_t key = 0;  // not used by the editor
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// A name record: the entry's file name, ended by a zero byte unless it fills all 15 bytes.
struct AggName {
  std::array<std::uint8_t, kAggNameSize> text{};
};

}  // namespace formats
