/*
 * Finds the standard palette entry in an open AGG archive's table, reads it whole and parses it.
 * AggPalettesFor then puts it over the built-in palette of the archive's own generation only.
 */
#include "formats/agg/agg_palette_source.h"

#include "common/bytes.h"
#include "formats/agg/agg_builtin_palette.h"
#include "formats/agg/agg_entry_read.h"

namespace formats {

std::optional<AggPalette> ArchiveAggPalette(const OpenArchive& archive) {
  if (!AggGenerationOf(archive.kind)) return std::nullopt;
  for (const FileRecord& r : archive.table) {
    // Only the first entry with that exact name counts; every path after a match returns, so a
    // later duplicate is never looked at.
    if (r.name != kAggStandardPaletteName) continue;
    if (r.size != kAggPaletteBytes) return std::nullopt;
    common::Bytes bytes;
    if (!ReadAggEntry(archive.path, r, bytes).empty()) return std::nullopt;
    // A palette the file holds only in part is no palette: its missing rows are unknown.
    return ParseAggPalette(bytes);
  }
  return std::nullopt;
}

AggPalettes AggPalettesFor(const OpenArchive& archive) {
  AggPalettes p{BuiltInAggPalette(AggGeneration::kHMMI), BuiltInAggPalette(AggGeneration::kHMMII)};
  if (const auto generation = AggGenerationOf(archive.kind)) {
    if (auto own = ArchiveAggPalette(archive)) {
      (*generation == AggGeneration::kHMMII ? p.hmmii : p.hmmi) = *own;
    }
  }
  return p;
}

}  // namespace formats
