// One tile of a TIL tile set to BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "formats/agg/agg_item.h"
#include "formats/agg/agg_palette.h"
#include "formats/agg/item_picture.h"
#include "formats/open_archive.h"

namespace formats {

inline constexpr const char* kTilShort =
    "The tile set is damaged: the entry is shorter than its header.";
inline constexpr const char* kTilNoSuchTile = "The tile set holds no tiles.";
inline constexpr const char* kTilTilePastEnd =
    "The tile set is damaged: the tile lies beyond the end of the entry.";

// Tile number p (from 1; taken as 1 below and as the last beyond the count) of the entry.
// The tile's size is checked against the entry before anything is made; a tile the entry
// does not hold whole, or a set of tiles without pixels, is refused.
AggItem DecodeTilTile(std::span<const std::uint8_t> entry, std::uint32_t p);

// The same tile as an 8-bit BMP file image, and the entry's tile count.
ItemPicture TilTileToBmp(std::span<const std::uint8_t> entry, std::uint32_t p,
                         const AggPalette& palette);

// Writes tile p of TIL entry index of the open AGG archive as the BMP bmp_path, coloured
// with the generation II palette whatever the archive's generation. The count is reported whenever
// the header could be read, even when the tile could not be written; nothing is written on a
// failure.
ItemPictureResult TILConvertBMP(const OpenArchive& archive,
                                const std::filesystem::path& archive_path,
                                const std::filesystem::path& bmp_path, std::uint32_t index,
                                std::uint32_t p, const AggPalettes& palettes);

}  // namespace formats
