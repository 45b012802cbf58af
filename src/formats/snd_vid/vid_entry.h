// One directory entry of a generation III video archive (VID): 44 bytes on disk. It has no
// length: an entry runs up to the next entry's offset, the last one to the end of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kVidEntrySize = 44;
inline constexpr std::size_t kVidNameBytes = 40;
// Only the first 16 name bytes mean anything to the game.
inline constexpr std::size_t kVidNameLimit = 16;

struct VidEntry {
  // The file name with its extension, ended by a zero byte.
  std::array<std::uint8_t, kVidNameBytes> name{};
  std::uint32_t offset = 0;  // where the video's bytes start
};

}  // namespace formats
