// One picture, tile or sprite of an AGG entry as an 8-bit image with its palette, one item
// number per call: what a viewer shows without writing any file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_item.h"
#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"

namespace formats {

// The entry list's type codes of the AGG entries that hold pictures.
inline constexpr int kAggTypePicture = 4;
inline constexpr int kAggTypeTileSet = 7;
inline constexpr int kAggTypeSpriteSet = 22;

enum class AggItemKind { kPicture, kTileSet, kSpriteSet };

// The kind of items a row of this type code holds; nothing for entries without pictures.
std::optional<AggItemKind> AggItemKindOf(int type_code);

// Whose palette colours the items: tiles take the generation II palette in archives of
// either generation, pictures and sprites the palette of the archive's generation.
AggGeneration AggItemPaletteGeneration(AggItemKind kind, AggGeneration archive_generation);

struct AggItemImage {
  // Indices, size, the number drawn and the entry's item count, or why nothing was drawn
  // (item.count is still set when the entry's header could be read).
  AggItem item;
  // 256 entries of red, green and blue levels from 0 to 63; each times 4 is the 8-bit level.
  AggPalette palette{};
};

// Item number (from 1; below 1 the first, beyond the count the last) of an entry of kind
// from an archive of generation. A picture entry has one item.
AggItemImage DecodeAggItem(std::span<const std::uint8_t> entry, AggItemKind kind,
                           AggGeneration generation, std::uint32_t number,
                           const AggPalettes& palettes);

// The same for record index of the open AGG archive, read from archive.path; the row's type
// code tells the kind. palettes: usually AggPalettesFor(archive).
AggItemImage ReadAggItemImage(const OpenArchive& archive, std::uint32_t index, int type_code,
                              std::uint32_t number, const AggPalettes& palettes);

}  // namespace formats
