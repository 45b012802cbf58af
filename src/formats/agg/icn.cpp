#include "formats/agg/icn.h"

#include <algorithm>

#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/icn_decode.h"
#include "formats/agg/icn_header_io.h"

namespace formats {

IcnSet ReadIcnSet(std::span<const std::uint8_t> entry, AggGeneration generation) {
  IcnSet set;
  set.entry = entry;
  set.generation = generation;
  const auto header = ParseIcnHeader(entry);
  if (!header) {
    set.message = kIcnShort;
    return set;
  }
  set.header = *header;
  // Every sprite header is read, however many there are: none is taken from past the table.
  if (kIcnHeaderSize + std::uint64_t{header->count} * IcnSpriteHeaderSize(generation) >
      entry.size()) {
    set.message = kIcnHeadersPastEnd;
    return set;
  }
  set.sprites.reserve(header->count);
  // Each result is dereferenced without a check because the bound above puts every header up to
  // count inside the entry.
  for (std::uint32_t i = 0; i < header->count; ++i)
    set.sprites.push_back(*ParseIcnSpriteHeader(entry, i, generation));
  // Sorting and dropping duplicates lets sprites that share data, or list it out of order, find
  // the next distinct start by binary search; for example, offsets 40, 0, 40, 90 become 0, 40, 90.
  for (const IcnSpriteHeader& h : set.sprites) set.starts.push_back(h.data_offset);
  std::sort(set.starts.begin(), set.starts.end());
  set.starts.erase(std::unique(set.starts.begin(), set.starts.end()), set.starts.end());
  return set;
}

AggItem DecodeIcnSprite(const IcnSet& set, std::uint32_t p) {
  const std::uint32_t count = set.header.count;
  // A failed set still passes on the header's count with its message.
  if (!set.message.empty()) return AggItem::Fail(set.message, count);
  if (count == 0) return AggItem::Fail(kIcnNoSuchSprite, count);
  // ClampItemNumber maps p into 1 to count, so number - 1 indexes a parsed header.
  const std::uint32_t number = ClampItemNumber(p, count);
  const IcnSpriteHeader& h = set.sprites[number - 1];
  // Offsets count from the end of the set's 6-byte header.
  const std::uint64_t data_size = set.entry.size() - kIcnHeaderSize;
  const std::uint64_t start = h.data_offset;
  // A start equal to data_size is allowed: it yields an empty code span and a blank canvas.
  if (start > data_size) return AggItem::Fail(kIcnDataPastEnd, count);
  // The size is checked before the canvas is made.
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  if (pixels > kIcnCanvasLimit) return AggItem::Fail(kIcnTooLarge, count);

  AggItem item;
  item.count = count;
  item.number = number;
  item.width = h.width;
  item.height = h.height;
  item.pixels.assign(static_cast<std::size_t>(pixels), 0);
  const auto from_start = set.entry.subspan(static_cast<std::size_t>(kIcnHeaderSize + start));
  if (set.generation == AggGeneration::kHMMII) {
    // A sprite's bytes end where the next sprite's begin, the last one's at the set's total
    // size: codes past them belong to another sprite, or to nothing.
    std::uint64_t end = data_size;
    // total_size bounds the sprite only when it lies past the start; otherwise end - start below
    // would wrap.
    if (set.header.total_size > start) end = std::min<std::uint64_t>(end, set.header.total_size);
    // upper_bound finds the first start strictly greater, so sprites sharing this offset do not
    // cut each other to zero length.
    const auto next = std::upper_bound(set.starts.begin(), set.starts.end(), h.data_offset);
    if (next != set.starts.end()) end = std::min<std::uint64_t>(end, *next);
    const auto data = from_start.first(static_cast<std::size_t>(end - start));
    if (h.type & kIcnMonochromeType)
      DecodeIcnHMMIIMonochrome(data, h.width, h.height, item.pixels);
    else
      DecodeIcnHMMII(data, h.width, h.height, item.pixels);
  } else {
    DecodeIcnHMMI(from_start, h.width, h.height, item.pixels);
  }
  return item;
}

AggItem DecodeIcnSprite(std::span<const std::uint8_t> entry, AggGeneration generation,
                        std::uint32_t p) {
  return DecodeIcnSprite(ReadIcnSet(entry, generation), p);
}

ItemPicture IcnSpriteToBmp(std::span<const std::uint8_t> entry, AggGeneration generation,
                           std::uint32_t p, const AggPalette& palette) {
  const AggItem item = DecodeIcnSprite(entry, generation, p);
  ItemPicture out;
  out.count = item.count;
  out.picture = item.ok() ? AggIndexedBmp(item.width, item.height, item.pixels, palette)
                          : PictureBytes::Fail(item.message);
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
