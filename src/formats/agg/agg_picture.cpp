/*
 * Turns an AGG picture entry into an 8-bit BMP. DecodeAggPicture checks the 6-byte header and the
 * pixel count against the entry and copies the indices, and AggPictureToBmp colours them.
 * AGGConvertBMP checks the record, picks the generation's palette, reads the entry and writes the
 * file.
 */
#include "formats/agg/agg_picture.h"

#include "common/bytes.h"
#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"

namespace formats {

AggItem DecodeAggPicture(std::span<const std::uint8_t> entry) {
  if (entry.size() < kAggPictureHeaderSize) return AggItem::Fail(kAggPictureShort);
  const std::uint32_t width = common::GetU16(entry.data() + 2);
  const std::uint32_t height = common::GetU16(entry.data() + 4);
  // Computed in 64 bits: 65535 x 65535 plus the header cannot wrap, so the bound check below is
  // exact.
  const std::uint64_t pixels = std::uint64_t{width} * height;
  // Extra bytes after the pixels are accepted and only a shortfall is refused; for example, a 4 x
  // 3 picture needs at least 6 + 12 = 18 bytes.
  if (kAggPictureHeaderSize + pixels > entry.size())
    return AggItem::Fail(kAggPicturePixelsPastEnd, 1);
  AggItem item;
  item.count = 1;
  item.number = 1;
  item.width = width;
  item.height = height;
  const auto first = entry.begin() + kAggPictureHeaderSize;
  item.pixels.assign(first, first + static_cast<std::ptrdiff_t>(pixels));
  return item;
}

PictureBytes AggPictureToBmp(std::span<const std::uint8_t> entry, const AggPalette& palette) {
  const AggItem item = DecodeAggPicture(entry);
  if (!item.ok()) return PictureBytes::Fail(item.message);
  return AggIndexedBmp(item.width, item.height, item.pixels, palette);
}

PictureResult AGGConvertBMP(const OpenArchive& archive, const std::filesystem::path& archive_path,
                            const std::filesystem::path& bmp_path, std::uint32_t index,
                            const AggPalettes& palettes) {
  if (const char* error = AggRecordCheck(archive, index)) return PictureResult::Fail(error);
  const AggPalette* palette = palettes.For(*AggGenerationOf(archive.kind));
  if (!palette) return PictureResult::Fail(kAggNoPalette);
  common::Bytes entry;
  if (auto error = ReadAggEntry(archive_path, archive.table[index], entry); !error.empty())
    return PictureResult::Fail(error);
  return WriteAggPicture(AggPictureToBmp(entry, *palette), bmp_path);
}

}  // namespace formats
