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
  ItemPictureResult out;
  if (const char* error = AggRecordCheck(archive, index)) {
    out.result = PictureResult::Fail(error);
    return out;
  }
  Bytes entry;
  if (auto error = ReadAggEntry(archive_path, archive.table[index], entry); !error.empty()) {
    out.result = PictureResult::Fail(error);
    return out;
  }
  // Tiles take the palette of the archive's own generation, as its pictures and sprites do.
  const AggPalette* palette = palettes.For(*AggGenerationOf(archive.kind));
  if (!palette) {
    if (const auto header = ParseTilHeader(entry)) out.count = header->count;
    out.result = PictureResult::Fail(kAggNoPalette);
    return out;
  }
  ItemPicture tile = TilTileToBmp(entry, p, *palette);
  out.count = tile.count;
  out.result = WriteAggPicture(tile.picture, bmp_path);
  return out;
}

}  // namespace formats
