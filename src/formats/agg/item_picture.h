// What a tile or sprite conversion reports: the picture of the chosen item and the number of
// items in the entry, which the quick viewer's scroll bar takes as its maximum.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_palette.h"
#include "formats/bmp/picture_result.h"
#include "formats/open_archive.h"

namespace formats {

struct ItemPicture {
  PictureBytes picture;
  std::uint32_t count = 0;  // 0 when the entry's header could not be read
};

struct ItemPictureResult {
  PictureResult result;
  std::uint32_t count = 0;
};

// The item count an entry's header gives, if it can be read.
using ItemCount = std::function<std::optional<std::uint32_t>(std::span<const std::uint8_t>)>;
// Item p of an entry as a BMP in the given palette.
using ItemConvert =
    std::function<ItemPicture(std::span<const std::uint8_t>, AggGeneration, const AggPalette&)>;

// Which palette colours an entry's items: sprites take the one of the archive's generation,
// tiles the generation II palette in archives of either generation.
enum class ItemPalette { kArchiveGeneration, kGenerationII };

// What the tile and sprite conversions share: reads record index's entry from the archive,
// converts it (for the archive's generation) in the palette chosen by which and writes the
// BMP to bmp_path. Without that palette nothing is written, but the item count is still
// reported.
ItemPictureResult ConvertAggItem(const OpenArchive& archive,
                                 const std::filesystem::path& archive_path,
                                 const std::filesystem::path& bmp_path, std::uint32_t index,
                                 const AggPalettes& palettes, ItemPalette which,
                                 const ItemCount& count, const ItemConvert& convert);

}  // namespace formats
