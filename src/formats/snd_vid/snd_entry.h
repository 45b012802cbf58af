// One directory entry of a generation III sound archive (SND): 48 bytes on disk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kSndEntrySize = 48;
inline constexpr std::size_t kSndNameBytes = 40;
// What "Make" keeps of a base name: 36 characters, a zero byte and "WAV" fill the field.
inline constexpr std::size_t kSndBaseNameLimit = 36;

struct SndEntry {
  // The base name, a zero byte, then the extension's letters; the game's own archives may
  // leave other bytes after "wav".
  std::array<std::uint8_t, kSndNameBytes> name{};
  std::uint32_t offset = 0;  // where the sound's bytes start
  std::uint32_t size = 0;    // the sound's length in bytes
};

}  // namespace formats
