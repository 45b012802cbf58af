// One frame of a DEF sprite as an 8-bit BMP of the whole canvas with the sprite's palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "formats/bmp/picture_result.h"
#include "formats/def/def_frame_table.h"

namespace formats {

// Frame number frame of table (1 = the first frame in file order, 0 = slot 0: the first
// frame of the last group with frames) as a BMP file image. A number beyond the frame
// count, or a frame that cannot be decoded, is refused and nothing is produced.
PictureBytes DefFrameToBmpBytes(std::span<const std::uint8_t> def, const DefFrameTable& table,
                                std::uint16_t frame);

// The same, written to path (replaced only once the whole file is written).
PictureResult DefFrameToBmp(std::span<const std::uint8_t> def, const DefFrameTable& table,
                            std::uint16_t frame, const std::filesystem::path& path);

}  // namespace formats
