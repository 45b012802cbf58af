// The 16-byte header of a generation IV raw bitmap: a 24-bit picture stored top row first,
// 3 bytes a pixel (blue, green, red), rows unpadded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kRawBitmapHeaderSize = 16;
// The kind our writer puts first; readers do not look at it.
inline constexpr std::uint32_t kRawBitmapKind = 1;

struct RawBitmapHeader {
  std::uint32_t kind = kRawBitmapKind;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::uint32_t size = 0;  // pixel bytes that follow: 3 x width x height

  std::uint64_t PixelBytes() const { return std::uint64_t{width} * height * 3; }
};

// The 16 bytes in front of a campaign file stored in an H4R archive.
inline constexpr std::size_t kCampaignPrefixSize = 16;
inline constexpr std::uint32_t kCampaignPrefixMarks[3] = {1, 1, 10000};

}  // namespace formats
