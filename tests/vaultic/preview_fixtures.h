// Small archives of every kind the quick viewer shows, written byte by byte by the format
// fixture writers, with the pixels each entry should show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace fixtures {

using PreviewBytes = std::vector<std::uint8_t>;

// A LOD of "PIC.PCX" (a 3 x 2 picture of the indices 1 to 6, packed), "HERO.DEF" (a 2 x 2
// sprite of three frames filled with 1, 2 and 3; the first two in group 0, the third in
// group 1) and "NOTE.TXT".
void WritePreviewLod(const std::filesystem::path& path);
// A LOD with "SMALL.DEF", a 2 x 2 sprite of two frames filled with 7 and 8.
void WriteSecondLod(const std::filesystem::path& path);

// An H4R of "anim.h4d" (a DF2 of two 3 x 2 frames filled with 1 and 2, packed) and
// "pic.h4d" (a 2 x 1 raw bitmap of the pixels {1, 2, 3} and {4, 5, 6}, stored unpacked).
void WritePreviewH4r(const std::filesystem::path& path);

// A generation II AGG of "PIC.BMP" (2 x 2, indices 10 to 13), "SET.TIL" (three 2 x 1 tiles
// of the indices {1, 2}, {3, 4}, {5, 6}), "TWO.TIL" (two tiles {7, 8}, {9, 10}) and "SPR.ICN"
// (two 2 x 2 sprites: the top row {5, 6}, and the top row two pixels of 9).
void WritePreviewAgg(const std::filesystem::path& path);
// A LOD with "CREATURE.DEF": a 96 x 64 sprite of four frames, a ring that moves from frame to
// frame over a striped ground, in a palette of strong colours.
void WriteShowcaseLod(const std::filesystem::path& path);

// An SND of "BELL.WAV" (a few bytes).
void WritePreviewSnd(const std::filesystem::path& path);

// The palette the AGG fixtures are shown in (6-bit levels, 768 bytes).
PreviewBytes PreviewAggPalette();

}  // namespace fixtures
