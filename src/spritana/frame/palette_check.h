// The check that every frame of a sprite list shares the first frame's palette. Palettes are
// compared by the sum of their bytes, so a palette that differs only slightly still passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "spritana/frame/frame_picture.h"

namespace spritana {

inline constexpr char kPaletteCheckCaption[] = "Atantion!";
// How far a palette's sum may stray from the first frame's before it counts as different.
inline constexpr std::uint32_t kPaletteSumTolerance = 1024;

// The sum of the 1024 bytes of the 256 entries.
std::uint32_t PaletteSum(const Palette& palette);

struct PaletteMismatch {
  std::size_t line = 0;  // the list line's number, from 1, separators counted
  std::string message;   // shown with kPaletteCheckCaption
};

// lines: the frame list, one entry per line, nothing for a separator line. Every frame line
// after the first frame is compared with the first frame; the result lists the mismatches in
// list order (empty when every palette passes).
std::vector<PaletteMismatch> CheckPalettes(std::span<const std::optional<Palette>> lines);

}  // namespace spritana
