// Opens arbitrary bytes as an AGG archive and converts every entry it lists as a sound, a
// picture, a tile set and a sprite set, to files and to images in the archive's palettes;
// the same bytes also go straight through the picture, tile and sprite conversions of both
// generations. Sprites claiming more pixels than a budget are not drawn (see kPixelBudget).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_item_image.h"
#include "formats/agg/agg_opening.h"
#include "formats/agg/agg_palette_source.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/agg_sound.h"
#include "formats/agg/icn.h"
#include "formats/agg/icn_header_io.h"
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

// Sprites up to this many pixels are drawn. Twelve bytes of sprite header claim a canvas of
// up to 4096 x 4096, which the decoder allows and fills whole: drawing it for every mutation
// of such an input leaves a few dozen inputs a second. Pictures and tiles are bounded by
// the bytes they hold; sprites past the decoder's limit still go through, to be refused.
constexpr std::uint64_t kPixelBudget = 256 * 256;

// Whether sprite number p of entry, read as a set of generation, is drawn within the budget
// or refused by the decoder before anything is made.
bool SpriteWithinBudget(std::span<const std::uint8_t> entry, formats::AggGeneration generation,
                        std::uint32_t p) {
  const auto set = formats::ParseIcnHeader(entry);
  if (!set || set->count == 0) return true;
  const auto sprite =
      formats::ParseIcnSpriteHeader(entry, formats::ClampItemNumber(p, set->count) - 1, generation);
  if (!sprite) return true;
  const std::uint64_t pixels = std::uint64_t{sprite->width} * sprite->height;
  return pixels <= kPixelBudget || pixels > formats::kIcnCanvasLimit;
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
    for (auto generation : {formats::AggGeneration::kHMMI, formats::AggGeneration::kHMMII})
      if (SpriteWithinBudget(data, generation, p))
        CheckBmp(formats::IcnSpriteToBmp(data, generation, p, *palettes.hmmi).picture);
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
  const formats::AggGeneration generation = *formats::AggGenerationOf(archive.kind);
  const auto out = fuzzing::WorkFolder() / "entry.out";
  common::Bytes entry;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(archive.FileCount(), 16); ++i) {
    const formats::FileRecord& r = archive.table[i];
    if (!formats::ReadAggEntry(archive.path, r, entry).empty()) entry.clear();
    // A sound holds exactly the samples the file holds of the entry.
    const std::uint64_t samples = formats::ShortEntryHeld(r, file.size()).value_or(r.size);
    if (formats::SaveAGGSND(archive, archive.path, out, i) &&
        std::filesystem::file_size(out) != formats::kAggWavHeaderSize + samples)
      std::abort();
    formats::AGGConvertBMP(archive, archive.path, out, i, palettes);
    formats::TILConvertBMP(archive, archive.path, out, i, 1, palettes);
    if (SpriteWithinBudget(entry, generation, 1))
      formats::ConvICNDump2BMP(archive, archive.path, out, i, 1, palettes);
    for (int code :
         {formats::kAggTypePicture, formats::kAggTypeTileSet, formats::kAggTypeSpriteSet}) {
      if (code == formats::kAggTypeSpriteSet && !SpriteWithinBudget(entry, generation, 2)) continue;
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
