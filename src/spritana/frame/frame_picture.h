// One frame of a sprite as the builder works on it: an 8-bit picture whose pixels are palette
// indices (0 transparent, 4 shadow, 5 light border), held in memory from reading to encoding.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/bytes.h"
#include "formats/bmp/bmp_header.h"

namespace spritana {

using Palette = std::array<std::uint8_t, formats::kBmpPaletteBytes>;  // blue, green, red, 0

inline constexpr std::uint8_t kTransparentIndex = 0;
inline constexpr std::uint8_t kShadowIndex = 4;
inline constexpr std::uint8_t kBorderIndex = 5;

struct FramePicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Palette palette{};
  // width x height indices without row padding. Row b counts from the bottom of the picture
  // (b = 0 is the bottom row), the way the shadows climb.
  common::Bytes pixels;

  std::uint8_t& At(std::uint32_t b, std::uint32_t x) { return pixels[std::size_t{b} * width + x]; }
  std::uint8_t At(std::uint32_t b, std::uint32_t x) const {
    return pixels[std::size_t{b} * width + x];
  }
  // Row m counted from the top of the picture.
  const std::uint8_t* TopRow(std::uint32_t m) const {
    return pixels.data() + std::size_t{height - 1 - m} * width;
  }
};

struct FramePictureResult {
  std::optional<FramePicture> picture;
  std::string error;  // why the file was refused
};

// Why a picture of this many bits per pixel cannot be a frame.
std::string UnsupportedDepthError(unsigned bits);

// Reads an 8-bit uncompressed BMP, bottom-up or top-down, through the one BMP reader; other
// depths and empty pictures are refused with a reason.
FramePictureResult ReadFramePicture(std::span<const std::uint8_t> bmp);

}  // namespace spritana
