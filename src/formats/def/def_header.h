// The 784-byte header at the start of a DEF sprite: the kind of sprite, the canvas size, the
// number of groups that follow and the palette of 256 red, green, blue triples.
#pragma once

#include <array>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kDefHeaderSize = 784;
inline constexpr std::size_t kDefPaletteBytes = 768;
// The one kind of sprite whose compression 1 frames the decoder lays out differently.
inline constexpr std::uint32_t kDefTypeShiftedFrames = 0x99;

struct DefHeader {
  std::uint32_t type = 0;  // the kind of sprite; the builder writes 0x40 to 0x49
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t group_count = 0;
  std::array<std::uint8_t, kDefPaletteBytes> palette{};  // red, green, blue per entry

  // p holds at least kDefHeaderSize bytes.
  static DefHeader Parse(const std::uint8_t* p);
  void Serialize(std::uint8_t* p) const;
};

}  // namespace formats
