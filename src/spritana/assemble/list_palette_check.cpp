/*
 * Loads each frame of the list and passes its palette to CheckPalettes, one entry per line in list
 * order.
 */
#include "spritana/assemble/list_palette_check.h"

#include <optional>

#include "spritana/assemble/def_assembly.h"

namespace spritana {

std::vector<PaletteMismatch> CheckListPalettes(std::span<const std::string> lines,
                                               const FrameReader& read) {
  std::vector<std::optional<Palette>> palettes;
  palettes.reserve(lines.size());
  for (const std::string& line : lines) {
    if (IsSeparatorLine(line)) {
      // A separator gets an empty entry, so each entry stays at its line's index.
      palettes.emplace_back();
      continue;
    }
    const FramePictureResult frame = LoadFramePicture(read, line);
    // A frame that does not load also gives an empty entry.
    palettes.push_back(frame.picture ? std::optional(frame.picture->palette) : std::nullopt);
  }
  return CheckPalettes(palettes);
}

}  // namespace spritana
