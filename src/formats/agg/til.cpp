/*
 * Cuts one tile out of a TIL entry as raw palette indices, turns it into an 8-bit BMP image, and
 * plugs both steps into ConvertAggItem with the generation II palette. The tile count travels
 * alongside every result, including failures, so callers can still size their views.
 */
#include "formats/agg/til.h"

#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/til_header.h"

namespace formats {

AggItem DecodeTilTile(std::span<const std::uint8_t> entry, std::uint32_t p) {
  const auto header = ParseTilHeader(entry);
  if (!header) return AggItem::Fail(kTilShort);
  const std::uint32_t count = header->count;
  // The product is taken in 64 bits; 65535 × 65535 fits there and cannot overflow.
  const std::uint64_t tile = std::uint64_t{header->width} * header->height;
  // Tiles without pixels are no tiles: a few header bytes never stand for thousands of them.
  if (count == 0 || tile == 0) return AggItem::Fail(kTilNoSuchTile, count);
  // Numbers count from 1, so the start below subtracts one. With 32 × 32 tiles (tile = 1024) and
  // number 3, the start is 6 + 2 × 1024 = 2054, and the entry must hold at least 3078 bytes.
  const std::uint32_t number = ClampItemNumber(p, count);
  const std::uint64_t start = kTilHeaderSize + (std::uint64_t{number} - 1) * tile;
  // Because start + tile ≤ entry.size() has been checked, both iterator offsets below stay within
  // the entry.
  if (start + tile > entry.size()) return AggItem::Fail(kTilTilePastEnd, count);
  AggItem item;
  item.count = count;
  item.number = number;
  item.width = header->width;
  item.height = header->height;
  const auto first = entry.begin() + static_cast<std::ptrdiff_t>(start);
  item.pixels.assign(first, first + static_cast<std::ptrdiff_t>(tile));
  return item;
}

ItemPicture TilTileToBmp(std::span<const std::uint8_t> entry, std::uint32_t p,
                         const AggPalette& palette) {
  const AggItem item = DecodeTilTile(entry, p);
  ItemPicture out;
  // The count is copied before the success check, so a failed tile still reports how many tiles
  // the set holds.
  out.count = item.count;
  out.picture = item.ok() ? AggIndexedBmp(item.width, item.height, item.pixels, palette)
                          : PictureBytes::Fail(item.message);
  return out;
}

ItemPictureResult TILConvertBMP(const OpenArchive& archive,
                                const std::filesystem::path& archive_path,
                                const std::filesystem::path& bmp_path, std::uint32_t index,
                                std::uint32_t p, const AggPalettes& palettes) {
  // The tile sets of both generations are drawn in the generation II palette.
  return ConvertAggItem(
      archive, archive_path, bmp_path, index, palettes, ItemPalette::kGenerationII,
      [](std::span<const std::uint8_t> entry) -> std::optional<std::uint32_t> {
        // The count function reads only the header, which lets ConvertAggItem report a count even
        // when no palette exists.
        if (const auto header = ParseTilHeader(entry)) return header->count;
        return std::nullopt;
      },
      [p](std::span<const std::uint8_t> entry, AggGeneration, const AggPalette& palette) {
        return TilTileToBmp(entry, p, palette);
      });
}

}  // namespace formats
