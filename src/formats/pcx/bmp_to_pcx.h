// BMP file to game PCX, for adding pictures to a LOD archive.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "formats/bmp/picture_result.h"

namespace formats {

// Converts a BMP file image (8 bits with palette, or 24 bits, uncompressed) into a game PCX
// entry. Row length and pixel start come from the BMP's own header fields. A BMP that
// cannot be converted faithfully is refused and nothing is produced.
PictureBytes BmpToPcxBytes(std::span<const std::uint8_t> bmp);

// The BMP that stands for path: path with its last four characters replaced by ".BMP",
// found by its exact name or, failing that, by a name that differs only in case (a ".bmp"
// path names itself). Nothing when no such file exists.
std::optional<std::filesystem::path> FindPcxSource(const std::filesystem::path& path);

// folder + the file name of path without its last four characters + ".PCX": the base name
// keeps its case, the extension is in capitals.
std::filesystem::path PcxOutputPath(const std::filesystem::path& path,
                                    const std::filesystem::path& folder);

// Converts the BMP that stands for path (see FindPcxSource) into PcxOutputPath(path,
// folder), replacing an existing file only once the new one is complete.
PictureResult BmpToPcx(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace formats
