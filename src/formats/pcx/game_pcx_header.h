// The generation III game's own picture format, stored in LOD archives under ".PCX" names:
// a 12-byte header (pixel byte count, width, height), the pixel rows top row first with no
// padding, and for 8-bit pictures a 768-byte palette of red, green, blue triples. The kind
// is not stored: an entry longer than 12 + size is 8-bit, one of exactly 12 + size 24-bit.
#pragma once

#include <cstdint>

#include "common/bytes.h"

namespace formats {

inline constexpr std::size_t kGamePcxHeaderSize = 12;
inline constexpr std::size_t kGamePcxPaletteBytes = 768;
// Resolution fields of the BMPs made from game pictures, in pixels per metre.
inline constexpr std::int32_t kGamePcxBmpXResolution = 800;
inline constexpr std::int32_t kGamePcxBmpYResolution = 600;

struct GamePcxHeader {
  std::uint32_t size = 0;  // pixel bytes after the header
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  static GamePcxHeader Parse(const std::uint8_t* p) {
    return {common::GetU32(p), common::GetU32(p + 4), common::GetU32(p + 8)};
  }
  void Serialize(std::uint8_t* p) const {
    common::PutU32(p, size);
    common::PutU32(p + 4, width);
    common::PutU32(p + 8, height);
  }
};

}  // namespace formats
