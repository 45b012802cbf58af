// The one place the archive editor's windows reach the AGG picture, tile, sprite and sound
// conversions: what they need of an AGG entry, by record number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/agg/agg_palette.h"
#include "formats/bmp/picture_result.h"
#include "formats/open_archive.h"

namespace vaultic {

struct AggItem {
  formats::PictureBytes picture;
  std::uint32_t count = 0;  // tiles or sprites in the entry; 0 for a picture or an unread header
};

// Item number p (from 1) of record index of the open AGG archive as an 8-bit BMP: a picture
// (type code 4, p not used), a tile of a tile set (7) or a sprite of a sprite set (22).
AggItem AggPreviewItem(const formats::OpenArchive& archive, std::uint32_t index, int type_code,
                       std::uint32_t p, const formats::AggPalettes& palettes);

// Writes record index as a BMP (a picture) or a WAV (a sound) at path for an outside program.
// Empty on success, else why nothing was written.
std::string AggWritePicture(const formats::OpenArchive& archive, std::uint32_t index,
                            const std::filesystem::path& path,
                            const formats::AggPalettes& palettes);
std::string AggWriteSound(formats::OpenArchive& archive, std::uint32_t index,
                          const std::filesystem::path& path);

}  // namespace vaultic
