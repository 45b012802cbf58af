#include "formats/agg/icn.h"

#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/icn_decode.h"
#include "formats/agg/icn_header_io.h"

namespace formats {

namespace {

PictureBytes Sprite(std::span<const std::uint8_t> entry, AggGeneration generation, std::uint32_t p,
                    std::uint32_t count, const AggPalette& palette) {
  // Every sprite header is read, however many there are: none is taken from past the table.
  if (kIcnHeaderSize + std::uint64_t{count} * IcnSpriteHeaderSize(generation) > entry.size())
    return PictureBytes::Fail(kIcnHeadersPastEnd);
  if (p < 1 || p > count) return PictureBytes::Fail(kIcnNoSuchSprite);
  const IcnSpriteHeader h = *ParseIcnSpriteHeader(entry, p - 1, generation);
  const std::uint64_t start = kIcnHeaderSize + std::uint64_t{h.data_offset};
  if (start > entry.size()) return PictureBytes::Fail(kIcnDataPastEnd);
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  if (pixels > kIcnCanvasLimit) return PictureBytes::Fail(kIcnTooLarge);

  common::Bytes canvas(static_cast<std::size_t>(pixels), 0);
  const auto data = entry.subspan(static_cast<std::size_t>(start));
  if (generation == AggGeneration::kHMMII)
    DecodeIcnHMMII(data, h.width, h.height, canvas);
  else
    DecodeIcnHMMI(data, h.width, h.height, canvas);
  return AggIndexedBmp(h.width, h.height, canvas, palette);
}

}  // namespace

ItemPicture IcnSpriteToBmp(std::span<const std::uint8_t> entry, AggGeneration generation,
                           std::uint32_t p, const AggPalette& palette) {
  ItemPicture out;
  const auto header = ParseIcnHeader(entry);
  if (!header) {
    out.picture = PictureBytes::Fail(kIcnShort);
    return out;
  }
  out.count = header->count;
  out.picture = Sprite(entry, generation, p, header->count, palette);
  return out;
}

ItemPictureResult ConvICNDump2BMP(const OpenArchive& archive,
                                  const std::filesystem::path& archive_path,
                                  const std::filesystem::path& bmp_path, std::uint32_t index,
                                  std::uint32_t p, const AggPalettes& palettes) {
  return ConvertAggItem(
      archive, archive_path, bmp_path, index, palettes, ItemPalette::kArchiveGeneration,
      [](std::span<const std::uint8_t> entry) -> std::optional<std::uint32_t> {
        if (const auto header = ParseIcnHeader(entry)) return header->count;
        return std::nullopt;
      },
      [p](std::span<const std::uint8_t> entry, AggGeneration generation,
          const AggPalette& palette) { return IcnSpriteToBmp(entry, generation, p, palette); });
}

}  // namespace formats
