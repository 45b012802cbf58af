// The uncompressed BMP that every picture conversion writes and reads: a 14-byte file
// header, the 40-byte information header, a palette of 4-byte entries (blue, green, red, 0)
// for 8-bit pictures, then the pixel rows, each padded with zeros to a multiple of 4 bytes.
#pragma once

#include <cstdint>

namespace formats {

inline constexpr std::uint32_t kBmpFileHeaderSize = 14;
inline constexpr std::uint32_t kBmpInfoHeaderSize = 40;
inline constexpr std::uint32_t kBmpPaletteEntries = 256;
inline constexpr std::uint32_t kBmpPaletteBytes = kBmpPaletteEntries * 4;
// Where the pixels start in the files we write.
inline constexpr std::uint32_t kBmp24PixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize;
inline constexpr std::uint32_t kBmp8PixelOffset = kBmp24PixelOffset + kBmpPaletteBytes;
inline constexpr std::uint32_t kBmpCompressionNone = 0;

// The file header and the information header as stored.
struct BmpHeader {
  std::uint32_t file_size = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint32_t pixel_offset = 0;
  std::uint32_t header_size = kBmpInfoHeaderSize;
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive: bottom row first
  std::uint16_t planes = 1;
  std::uint16_t bits = 0;
  std::uint32_t compression = kBmpCompressionNone;
  std::uint32_t image_size = 0;
  std::int32_t x_pixels_per_metre = 0;
  std::int32_t y_pixels_per_metre = 0;
  std::uint32_t colours_used = 0;
  std::uint32_t important_colours = 0;
};

// Bytes of one stored row: width x bits rounded up to a multiple of 4 bytes.
inline std::uint64_t BmpRowStride(std::uint64_t width, unsigned bits) {
  return (width * bits + 31) / 32 * 4;
}

}  // namespace formats
