// Where the palettes of an open AGG archive come from. The games keep their standard
// palette as an entry of their own archive; when the open archive holds it, that is its
// generation's palette, and the editor's built-in one otherwise.
#pragma once

#include <optional>

#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"

namespace formats {

// The entry that holds a generation's standard palette: 768 levels from 0 to 63.
inline constexpr const char* kAggStandardPaletteName = "KB.PAL";

// The standard palette stored in the open AGG archive: nothing when the archive is not an
// AGG archive, has no such entry, or the entry is not 768 levels from 0 to 63 that the file
// holds whole.
std::optional<AggPalette> ArchiveAggPalette(const OpenArchive& archive);

// The palettes of both generations for the open archive: the archive's own standard
// palette for its generation when it has one, the built-in palette for the rest.
AggPalettes AggPalettesFor(const OpenArchive& archive);

}  // namespace formats
