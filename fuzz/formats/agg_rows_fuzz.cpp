// Reads a palette and an AGG archive from arbitrary bytes and extracts the archive's first
// entries the way the window does: pictures, tiles and sprites as BMPs in the palette of the
// archive's generation (tiles in generation II's), sounds as WAVs, the rest as they are.
//
// Input: one byte of switches, 768 bytes of palette levels, then the archive. Switch 1: a
// palette that is refused is used with its levels cut to 0..63 rather than left out.
// Switch 2: the palette stands for generation I only, so generation II pictures have none.
// The higher bits shift which rows are taken as pictures, sounds, tile sets, sprite sets and
// other files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "formats/agg/agg_item_image.h"
#include "formats/agg/agg_palette.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "support/null_view.h"
#include "work_folder.h"

namespace {

formats::AggPalettes PalettesFrom(std::uint8_t switches, std::span<const std::uint8_t> levels) {
  auto palette = formats::ParseAggPalette(levels);
  if (palette) {
    // An accepted palette is the bytes as they were.
    if (!std::equal(palette->begin(), palette->end(), levels.begin(), levels.end())) std::abort();
  } else if (switches & 1) {
    formats::AggPalette cut{};
    for (std::size_t i = 0; i < cut.size() && i < levels.size(); ++i)
      cut[i] = levels[i] & formats::kAggPaletteMaxLevel;
    palette = cut;
  }
  formats::AggPalettes palettes;
  palettes.hmmi = palette;
  if (!(switches & 2)) palettes.hmmii = palette;
  return palettes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + formats::kAggPaletteBytes) return 0;
  const std::uint8_t switches = data[0];
  const formats::AggPalettes palettes =
      PalettesFrom(switches, {data + 1, formats::kAggPaletteBytes});
  const std::size_t head = 1 + formats::kAggPaletteBytes;

  const auto& dir = fuzzing::WorkFolder();
  const auto path = dir / "input.agg";
  if (!fuzzing::WriteInput(path, {data + head, size - head}, 0)) return 0;
  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = dir / "config";
  if (!formats::Opens(archive, view, path, settings)) return 0;

  constexpr int kTypes[] = {formats::kTypePicture, formats::kTypeSound, formats::kAggTypeTileSet,
                            formats::kAggTypeSpriteSet, formats::kTypeOther};
  constexpr std::uint32_t kKinds = sizeof kTypes / sizeof kTypes[0];
  std::vector<formats::ExtractRow> rows;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(archive.FileCount(), 16); ++i)
    rows.push_back({i, kTypes[(i + (switches >> 2)) % kKinds]});
  const auto out = dir / "out";
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  std::size_t calls = 0;
  const auto report =
      formats::ExtractRows(archive, rows, out, palettes, [&](std::size_t done, std::size_t total) {
        if (done != ++calls || total != rows.size()) std::abort();
      });
  if (calls != rows.size() || report.written > rows.size()) std::abort();
  return 0;
}
