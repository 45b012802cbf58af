// Game PCX entry (as read into the LOD component's work buffer) to BMP.
#pragma once

#include <filesystem>
#include <span>

#include "formats/bmp/picture_result.h"

namespace formats {

// Converts the entry bytes into a BMP file image: 8-bit with the entry's palette (pixels at
// 1078), or 24-bit (pixels at 54). An entry whose pixel bytes cannot hold its rows, or that
// is shorter than its header promises, is refused and nothing is produced. Palette bytes
// missing from a short 8-bit entry read as zero.
PictureBytes PcxToBmpBytes(std::span<const std::uint8_t> entry);

// The same, written to path (replaced only once the whole file is written).
PictureResult PcxToBmp(std::span<const std::uint8_t> entry, const std::filesystem::path& path);

}  // namespace formats
