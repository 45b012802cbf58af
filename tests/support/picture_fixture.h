// Builds BMP files and game PCX entries byte by byte for the picture tests, written apart
// from the converters so the two check each other.
#pragma once

#include <cstdint>
#include <vector>

namespace fixtures {

using ByteVector = std::vector<std::uint8_t>;

struct BmpSpec {
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: top-down
  std::uint16_t bits = 8;
  std::uint32_t compression = 0;
  std::uint32_t header_size = 40;
  std::uint32_t colours_used = 0;  // palette entries written: this, or 256 when 0
  std::int64_t image_size = -1;    // -1: stride x rows
  std::int64_t pixel_offset = -1;  // -1: straight after the palette
  std::int32_t x_resolution = 800;
  std::int32_t y_resolution = 600;
  bool drop_last_padding = false;  // leave the padding of the last stored row out
};

// pixels: the rows top row first, width x bits / 8 bytes each, no padding. palette: blue,
// green, red, 0 per entry (as many as the spec writes).
ByteVector MakeBmp(const BmpSpec& spec, const ByteVector& pixels, const ByteVector& palette);

// A game PCX entry: header, the given pixel bytes, then the tail (palette or nothing).
ByteVector MakePcx(std::uint32_t size, std::uint32_t width, std::uint32_t height,
                   const ByteVector& pixels, const ByteVector& tail);

ByteVector Pattern(std::size_t n, std::uint8_t seed = 1);

}  // namespace fixtures
