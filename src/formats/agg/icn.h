// One sprite of an ICN sprite set, decoded or written as a BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_item.h"
#include "formats/agg/agg_palette.h"
#include "formats/agg/icn_header.h"
#include "formats/agg/item_picture.h"
#include "formats/open_archive.h"

namespace formats {

// The file the quick viewer shows a sprite from, in the program's private temporary folder.
inline constexpr const char* kIcnPreviewFile = "temp.bmp";

inline constexpr const char* kIcnShort =
    "The sprite set is damaged: the entry is shorter than its header.";
inline constexpr const char* kIcnHeadersPastEnd =
    "The sprite set is damaged: its sprite headers lie beyond the end of the entry.";
inline constexpr const char* kIcnNoSuchSprite = "The sprite set holds no sprites.";
inline constexpr const char* kIcnDataPastEnd =
    "The sprite set is damaged: the sprite's data lies beyond the end of the entry.";
inline constexpr const char* kIcnTooLarge = "The sprite is too large to show.";

// Sprites are drawn on a canvas of at most this many pixels (4096 x 4096). The games'
// sprites are a screen at most; anything near this size comes from a damaged header, and is
// refused before the canvas is made.
inline constexpr std::uint64_t kIcnCanvasLimit = 4096 * 4096;

// The headers of a sprite set read once, for decoding several of its sprites.
struct IcnSet {
  std::span<const std::uint8_t> entry;
  AggGeneration generation = AggGeneration::kHMMI;
  IcnHeader header;
  std::vector<IcnSpriteHeader> sprites;
  std::vector<std::uint32_t> starts;  // the sprites' data offsets, ascending, each once
  std::string message;                // empty when every header was read
};
IcnSet ReadIcnSet(std::span<const std::uint8_t> entry, AggGeneration generation);

// Sprite p of a set read by ReadIcnSet; the set views the entry, which must still be there.
AggItem DecodeIcnSprite(const IcnSet& set, std::uint32_t p);

// Sprite number p (from 1; taken as 1 below and as the last beyond the count) of the entry,
// decoded with the generation's codes. A sprite's bytes run from its data offset to the next
// data offset of the set, the last sprite's to the set's total size, never past the entry.
AggItem DecodeIcnSprite(std::span<const std::uint8_t> entry, AggGeneration generation,
                        std::uint32_t p);

// The same sprite as an 8-bit BMP file image, and the entry's sprite count.
ItemPicture IcnSpriteToBmp(std::span<const std::uint8_t> entry, AggGeneration generation,
                           std::uint32_t p, const AggPalette& palette);

// Writes sprite p of ICN entry index of the open AGG archive as the BMP bmp_path (the quick
// viewer passes its private temporary folder's kIcnPreviewFile), with the codes and the
// palette of the archive's generation. The count is reported whenever the header could be
// read; nothing is written on a failure.
ItemPictureResult ConvICNDump2BMP(const OpenArchive& archive,
                                  const std::filesystem::path& archive_path,
                                  const std::filesystem::path& bmp_path, std::uint32_t index,
                                  std::uint32_t p, const AggPalettes& palettes);

}  // namespace formats
