// Reads the BMP pictures the conversions accept: uncompressed, 8 bits with a palette or 24
// bits, bottom-up or top-down. Every size and offset is checked against the file first, so
// a picture that cannot be read faithfully is refused with a reason instead of guessed at.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "formats/bmp/bmp_header.h"

namespace formats {

struct BmpPicture {
  BmpHeader header;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  unsigned bits = 0;
  bool top_down = false;
  // 256 entries of blue, green, red, 0; entries the file does not hold are zero.
  std::array<std::uint8_t, kBmpPaletteBytes> palette{};
  std::size_t stride = 0;
  // The stored rows; only the pixel bytes of the last row need be present.
  std::span<const std::uint8_t> pixels;

  // Row m counted from the top of the picture, width x bits / 8 bytes long.
  const std::uint8_t* TopRow(std::uint32_t m) const {
    const std::uint32_t stored = top_down ? m : height - 1 - m;
    return pixels.data() + std::size_t{stored} * stride;
  }
  std::size_t row_bytes() const { return std::size_t{width} * (bits / 8); }
};

struct BmpReadResult {
  std::optional<BmpPicture> picture;
  std::string error;  // why the file was refused
};

// Parses the headers from the file's own fields (pixel offset, header size, palette size),
// never from the image-size field, which writers often leave 0 or get wrong.
BmpReadResult ReadBmp(std::span<const std::uint8_t> file);

// Only the two headers, for callers that need the fields of a file they do not convert.
std::optional<BmpHeader> ParseBmpHeader(std::span<const std::uint8_t> file);

}  // namespace formats
