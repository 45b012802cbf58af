// Extraction of the rows of an open AGG archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"

namespace formats {

// The file name item number of a tile or sprite set called name is written under: the name
// without its last four characters, "_", the number with at least three digits (as many as
// the count needs), ".bmp". "HERO.ICN", 7 of 12: "HERO_007.bmp".
std::string AggItemFileName(const std::string& name, std::uint32_t number, std::uint32_t count);

// The most that the per-sprite BMPs of one sprite set may add up to (256 MiB). A few header
// bytes can ask for thousands of screen-sized sprites; a set that asks for more writes none.
inline constexpr std::uint64_t kAggSpriteBmpsLimit = std::uint64_t{256} << 20;

// Writes record index into folder by the row's type code: a picture (4) as a BMP and a
// sound (5) as a WAV, each under the name without its last four characters and with
// ".bmp" or ".wav"; a tile set (7) or an ".ICN" sprite set (22) as its bytes unchanged under
// its name and every tile or sprite as a BMP under AggItemFileName; any other entry, the
// other endings of code 22 among them, as its bytes unchanged under its name. Pictures and
// sprites take the palette of the archive's generation, tiles the generation II palette.
// Empty on success, else why not everything was written (the items that could be are
// written all the same, and the set's own bytes always are).
std::string ExtractAggRow(OpenArchive& archive, std::uint32_t index, int type_code,
                          const std::filesystem::path& folder, const AggPalettes& palettes);

}  // namespace formats
