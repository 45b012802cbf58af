// AGG picture entries to BMP: a 6-byte header {u16 not used, u16 width, u16 height} and
// width x height palette indices, top row first, coloured with the generation's palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "formats/agg/agg_item.h"
#include "formats/agg/agg_palette.h"
#include "formats/bmp/picture_result.h"
#include "formats/open_archive.h"

namespace formats {

inline constexpr std::size_t kAggPictureHeaderSize = 6;

inline constexpr const char* kAggPictureShort =
    "The picture is damaged: the entry is shorter than its header.";
inline constexpr const char* kAggPicturePixelsPastEnd =
    "The picture is damaged: its pixels lie beyond the end of the entry.";
inline constexpr const char* kAggNoPalette = "No palette is known for this generation's pictures.";

// The entry's picture as indices (its count is 1). Its size is checked against the entry
// before anything is made: an entry too short for its header or its pixels is refused.
AggItem DecodeAggPicture(std::span<const std::uint8_t> entry);

// The entry's bytes as an 8-bit BMP file image. An entry too short for its header or for
// its pixels is refused.
PictureBytes AggPictureToBmp(std::span<const std::uint8_t> entry, const AggPalette& palette);

// Writes picture entry index of the open AGG archive (at archive_path) as the BMP bmp_path,
// coloured with the palette of the archive's generation. Nothing is written when the entry
// cannot be converted or no palette is known; the result says why. (The quick viewer hides
// its frame scroll bar after this call.)
PictureResult AGGConvertBMP(const OpenArchive& archive, const std::filesystem::path& archive_path,
                            const std::filesystem::path& bmp_path, std::uint32_t index,
                            const AggPalettes& palettes);

}  // namespace formats
