#include "formats/agg/agg_picture.h"

#include "common/bytes.h"
#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"

namespace formats {

PictureBytes AggPictureToBmp(std::span<const std::uint8_t> entry, const AggPalette& palette) {
  if (entry.size() < kAggPictureHeaderSize) return PictureBytes::Fail(kAggPictureShort);
  const std::uint32_t width = common::GetU16(entry.data() + 2);
  const std::uint32_t height = common::GetU16(entry.data() + 4);
  if (kAggPictureHeaderSize + std::uint64_t{width} * height > entry.size())
    return PictureBytes::Fail(kAggPicturePixelsPastEnd);
  return AggIndexedBmp(width, height, entry.subspan(kAggPictureHeaderSize), palette);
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
