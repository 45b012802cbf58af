/*
 * Runs the steps that tile and sprite conversion share: check the record, read its entry, pick a
 * palette, and then hand the bytes to the caller's converter and writer. Each failure stops at its
 * own step and is reported in the returned result.
 */
#include "formats/agg/item_picture.h"

#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"

namespace formats {

ItemPictureResult ConvertAggItem(const OpenArchive& archive,
                                 const std::filesystem::path& archive_path,
                                 const std::filesystem::path& bmp_path, std::uint32_t index,
                                 const AggPalettes& palettes, ItemPalette which,
                                 const ItemCount& count, const ItemConvert& convert) {
  ItemPictureResult out;
  // The record is checked before any file access, so a bad index never reaches the table lookup on
  // the next read.
  if (const char* error = AggRecordCheck(archive, index)) {
    out.result = PictureResult::Fail(error);
    return out;
  }
  common::Bytes entry;
  if (auto error = ReadAggEntry(archive_path, archive.table[index], entry); !error.empty()) {
    out.result = PictureResult::Fail(error);
    return out;
  }
  // Dereferencing here relies on archive.kind being a kind that has an AGG generation.
  const AggGeneration generation = *AggGenerationOf(archive.kind);
  const AggPalette* palette =
      palettes.For(which == ItemPalette::kGenerationII ? AggGeneration::kHMMII : generation);
  if (!palette) {
    // Even without a palette, the count comes from the header so the viewer's scroll bar stays
    // usable; it is 0 when the header is unreadable.
    out.count = count(entry).value_or(0);
    out.result = PictureResult::Fail(kAggNoPalette);
    return out;
  }
  // The converter gets the archive's own generation even when the palette belongs to generation
  // II.
  ItemPicture item = convert(entry, generation, *palette);
  out.count = item.count;
  out.result = WriteAggPicture(item.picture, bmp_path);
  return out;
}

}  // namespace formats
