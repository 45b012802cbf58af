/*
 * Decodes one picture, tile or sprite of an AGG entry into palette indices and pairs it with the
 * palette that colours it, without writing files. ReadAggItemImage checks the record, maps the
 * type code to a kind and reads the entry whole. DecodeAggItem picks the decoder by kind and the
 * palette by AggItemPaletteGeneration.
 */
#include "formats/agg/agg_item_image.h"

#include "common/bytes.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/icn.h"
#include "formats/agg/til.h"

namespace formats {

namespace {

constexpr const char* kAggNoPictures = "The entry holds no pictures.";

// Failures found before decoding leave item.count at 0 and the palette zeroed.
AggItemImage Failed(std::string message) {
  AggItemImage out;
  out.item = AggItem::Fail(std::move(message));
  return out;
}

}  // namespace

std::optional<AggItemKind> AggItemKindOf(int type_code) {
  switch (type_code) {
    case kAggTypePicture:
      return AggItemKind::kPicture;
    case kAggTypeTileSet:
      return AggItemKind::kTileSet;
    case kAggTypeSpriteSet:
      return AggItemKind::kSpriteSet;
    default:
      return std::nullopt;
  }
}

AggGeneration AggItemPaletteGeneration(AggItemKind kind, AggGeneration archive_generation) {
  return kind == AggItemKind::kTileSet ? AggGeneration::kHMMII : archive_generation;
}

AggItemImage DecodeAggItem(std::span<const std::uint8_t> entry, AggItemKind kind,
                           AggGeneration generation, std::uint32_t number,
                           const AggPalettes& palettes) {
  AggItemImage out;
  switch (kind) {
    case AggItemKind::kPicture:
      // A picture entry holds one item, so number is not passed on.
      out.item = DecodeAggPicture(entry);
      break;
    case AggItemKind::kTileSet:
      out.item = DecodeTilTile(entry, number);
      break;
    case AggItemKind::kSpriteSet:
      out.item = DecodeIcnSprite(entry, generation, number);
      break;
  }
  // A missing palette turns a decoded item into a failure that keeps its count. An item that
  // already failed keeps its own message, and the palette stays zeroed either way.
  if (const AggPalette* palette = palettes.For(AggItemPaletteGeneration(kind, generation))) {
    out.palette = *palette;
  } else if (out.item.ok()) {
    out.item = AggItem::Fail(kAggNoPalette, out.item.count);
  }
  return out;
}

AggItemImage ReadAggItemImage(const OpenArchive& archive, std::uint32_t index, int type_code,
                              std::uint32_t number, const AggPalettes& palettes) {
  if (const char* error = AggRecordCheck(archive, index)) return Failed(error);
  const auto kind = AggItemKindOf(type_code);
  if (!kind) return Failed(kAggNoPictures);
  common::Bytes entry;
  if (auto error = ReadAggEntry(archive.path, archive.table[index], entry); !error.empty())
    return Failed(error);
  return DecodeAggItem(entry, *kind, *AggGenerationOf(archive.kind), number, palettes);
}

}  // namespace formats
