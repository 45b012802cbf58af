// Extraction of the rows of an open AGG archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"

namespace formats {

// Writes record index into folder by the row's type code: a picture (4) as a BMP and a
// sound (5) as a WAV, each under the name without its last four characters and with
// ".bmp" or ".wav"; any other entry as its bytes unchanged under its name. Empty on
// success, else why nothing was written.
std::string ExtractAggRow(OpenArchive& archive, std::uint32_t index, int type_code,
                          const std::filesystem::path& folder, const AggPalettes& palettes);

}  // namespace formats
