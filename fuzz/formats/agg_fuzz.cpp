// Opens arbitrary bytes as an AGG archive and converts every entry it lists as a sound, a
// picture, a tile set and a sprite set, to files and to images in the archive's palettes;
// the same bytes also go straight through the picture, tile and sprite conversions of both
// generations.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "formats/agg/agg_item_image.h"
#include "formats/agg/agg_opening.h"
#include "formats/agg/agg_palette_source.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/agg_sound.h"
#include "formats/agg/icn.h"
#include "formats/agg/til.h"
#include "formats/archive_opening.h"
#include "formats/short_entry.h"
#include "support/null_view.h"
#include "work_folder.h"

namespace {

formats::AggPalettes Palettes() {
  formats::AggPalette p;
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i % 64);
  return {p, p};
}

// A converted picture is a whole BMP: its header's file size is its length.
void CheckBmp(const formats::PictureBytes& picture) {
  if (!picture.ok()) return;
  if (picture.bytes.size() < 1078 ||
      common::GetU32(picture.bytes.data() + 2) != picture.bytes.size())
    std::abort();
}

void Convert(std::span<const std::uint8_t> data, const formats::AggPalettes& palettes) {
  CheckBmp(formats::AggPictureToBmp(data, *palettes.hmmi));
  for (std::uint32_t p = 0; p < 3; ++p) {
    CheckBmp(formats::TilTileToBmp(data, p, *palettes.hmmi).picture);
    CheckBmp(
        formats::IcnSpriteToBmp(data, formats::AggGeneration::kHMMI, p, *palettes.hmmi).picture);
    CheckBmp(
        formats::IcnSpriteToBmp(data, formats::AggGeneration::kHMMII, p, *palettes.hmmi).picture);
  }
}

void Archive(const common::Bytes& file, const formats::AggPalettes& palettes) {
  const auto path = fuzzing::WorkFolder() / "input.agg";
  if (!common::WriteFileAtomic(path, file, false)) return;
  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = fuzzing::WorkFolder() / "config";
  if (!formats::Opens(archive, view, path, settings)) return;
  if (!formats::AggGenerationOf(archive.kind)) std::abort();
  const auto out = fuzzing::WorkFolder() / "entry.out";
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(archive.FileCount(), 16); ++i) {
    const formats::FileRecord& r = archive.table[i];
    // A sound holds exactly the samples the file holds of the entry.
    const std::uint64_t samples = formats::ShortEntryHeld(r, file.size()).value_or(r.size);
    if (formats::SaveAGGSND(archive, archive.path, out, i) &&
        std::filesystem::file_size(out) != formats::kAggWavHeaderSize + samples)
      std::abort();
    formats::AGGConvertBMP(archive, archive.path, out, i, palettes);
    formats::TILConvertBMP(archive, archive.path, out, i, 1, palettes);
    formats::ConvICNDump2BMP(archive, archive.path, out, i, 1, palettes);
    for (int code :
         {formats::kAggTypePicture, formats::kAggTypeTileSet, formats::kAggTypeSpriteSet}) {
      // An image drawn is as large as it says, and numbered inside its entry's count.
      const auto image =
          formats::ReadAggItemImage(archive, i, code, 2, formats::AggPalettesFor(archive));
      if (image.item.ok() &&
          (image.item.pixels.size() != std::uint64_t{image.item.width} * image.item.height ||
           image.item.number < 1 || image.item.number > image.item.count))
        std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const formats::AggPalettes palettes = Palettes();
  Convert({data, size}, palettes);
  Archive(common::Bytes(data, data + size), palettes);
  return 0;
}
