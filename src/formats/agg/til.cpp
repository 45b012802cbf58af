#include "formats/agg/til.h"

#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/til_header.h"

namespace formats {

ItemPicture TilTileToBmp(std::span<const std::uint8_t> entry, std::uint32_t p,
                         const AggPalette& palette) {
  ItemPicture out;
  const auto header = ParseTilHeader(entry);
  if (!header) {
    out.picture = PictureBytes::Fail(kTilShort);
    return out;
  }
  out.count = header->count;
  if (p < 1 || p > header->count) {
    out.picture = PictureBytes::Fail(kTilNoSuchTile);
    return out;
  }
  const std::uint64_t tile = std::uint64_t{header->width} * header->height;
  const std::uint64_t start = kTilHeaderSize + (std::uint64_t{p} - 1) * tile;
  if (start + tile > entry.size()) {
    out.picture = PictureBytes::Fail(kTilTilePastEnd);
    return out;
  }
  out.picture = AggIndexedBmp(header->width, header->height,
                              entry.subspan(static_cast<std::size_t>(start)), palette);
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
        if (const auto header = ParseTilHeader(entry)) return header->count;
        return std::nullopt;
      },
      [p](std::span<const std::uint8_t> entry, AggGeneration, const AggPalette& palette) {
        return TilTileToBmp(entry, p, palette);
      });
}

}  // namespace formats
