// The 32-byte header of a DEF frame record. The frame data follows it; a frame stores only
// the rectangle (left, top, width, height) of the sprite's canvas, the rest is index 0.
#pragma once

#include <cstdint>

namespace formats {

inline constexpr std::size_t kDefFrameHeaderSize = 32;

struct DefFrameHeader {
  std::uint32_t size = 0;        // bytes of frame data after this header
  std::int32_t compression = 0;  // DefCompression, stored signed
  std::uint32_t full_width = 0;
  std::uint32_t full_height = 0;
  std::uint32_t width = 0;   // of the stored rectangle
  std::uint32_t height = 0;  // stored rows
  std::uint32_t left = 0;
  std::uint32_t top = 0;

  // p holds at least kDefFrameHeaderSize bytes.
  static DefFrameHeader Parse(const std::uint8_t* p);
  void Serialize(std::uint8_t* p) const;
};

}  // namespace formats
