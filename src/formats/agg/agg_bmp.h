// The 8-bit BMP that AGG pictures, tiles and sprites become: pixels at 1078, rows bottom
// first and padded with zeros to a multiple of 4 bytes, the palette's levels times 4, a
// resolution of 65536 by 65536, 256 colours used and an image size of 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "formats/agg/agg_palette.h"
#include "formats/bmp/bmp_header.h"
#include "formats/bmp/picture_result.h"

namespace formats {

// The size of the file AggIndexedBmp makes of a width x height picture.
inline std::uint64_t AggBmpFileSize(std::uint32_t width, std::uint32_t height) {
  return kBmp8PixelOffset + (std::uint64_t{width} + 3) / 4 * 4 * height;
}

// pixels: width x height palette indices, top row first.
PictureBytes AggIndexedBmp(std::uint32_t width, std::uint32_t height,
                           std::span<const std::uint8_t> pixels, const AggPalette& palette);

// Writes a converted picture beside path and renames it into place.
PictureResult WriteAggPicture(const PictureBytes& picture, const std::filesystem::path& path);

}  // namespace formats
