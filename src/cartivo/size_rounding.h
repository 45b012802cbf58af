// The map size the size field settles on: a whole number of 18-Tile blocks.
#pragma once

namespace cartivo {

inline constexpr int kSizeStep = 18;
inline constexpr int kMaxMapSize = 900;

// value (0 .. 900) rounded to the nearest multiple of 18, halves (9, 27, ...) upwards. With a
// map loaded (loaded_size not 0) the result is at least 18, since a map has Tiles.
int RoundMapSize(int value, int loaded_size);

}  // namespace cartivo
