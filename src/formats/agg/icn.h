// One sprite of an ICN sprite set to BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_palette.h"
#include "formats/agg/item_picture.h"
#include "formats/open_archive.h"

namespace formats {

// The file the quick viewer shows a sprite from, in the program's temporary folder.
inline constexpr const char* kIcnPreviewFile = "temp.bmp";

inline constexpr const char* kIcnShort =
    "The sprite set is damaged: the entry is shorter than its header.";
inline constexpr const char* kIcnHeadersPastEnd =
    "The sprite set is damaged: its sprite headers lie beyond the end of the entry.";
inline constexpr const char* kIcnNoSuchSprite = "The sprite set has no sprite of that number.";
inline constexpr const char* kIcnDataPastEnd =
    "The sprite set is damaged: the sprite's data lies beyond the end of the entry.";
inline constexpr const char* kIcnTooLarge = "The sprite is too large to show.";

// Sprites are drawn on a canvas of at most this many pixels.
inline constexpr std::uint64_t kIcnCanvasLimit = kCopyBufferSize;

// Sprite number p (from 1) of the entry as an 8-bit BMP file image, decoded with the
// generation's codes, and the entry's sprite count. The codes are read only up to the end
// of the entry, and draw only inside the sprite's own rows.
ItemPicture IcnSpriteToBmp(std::span<const std::uint8_t> entry, AggGeneration generation,
                           std::uint32_t p, const AggPalette& palette);

// Writes sprite p of ICN entry index of the open AGG archive as the BMP bmp_path (the quick
// viewer passes its temporary folder's kIcnPreviewFile), with the codes and the palette of
// the archive's generation. The count is reported whenever the header could be read;
// nothing is written on a failure.
ItemPictureResult ConvICNDump2BMP(const OpenArchive& archive,
                                  const std::filesystem::path& archive_path,
                                  const std::filesystem::path& bmp_path, std::uint32_t index,
                                  std::uint32_t p, const AggPalettes& palettes);

}  // namespace formats
