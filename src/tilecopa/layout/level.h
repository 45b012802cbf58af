// A Level: N x N Tiles row by row, found by its offset in the map's bytes.
#pragma once

#include <cstdint>
#include <optional>

#include "tilecopa/layout/checked_math.h"
#include "tilecopa/layout/tile.h"

namespace tilecopa {

struct Level {
  std::int64_t offset = 0;  // of Tile (0, 0) in the map's bytes
  std::int64_t size = 0;    // N

  std::int64_t RowBytes() const { return Tile::kSize * size; }
  // Offset of Tile (x, y) in the map's bytes; the caller keeps x and y inside 0 .. N-1.
  std::int64_t TileOffset(std::int64_t x, std::int64_t y) const {
    return offset + Tile::kSize * (y * size + x);
  }
};

// 7 x N x N, or nothing for a negative N or a size beyond 64 bits.
inline std::optional<std::int64_t> LevelByteSize(std::int64_t n) {
  if (n < 0) return std::nullopt;
  auto square = CheckedMul(n, n);
  if (!square) return std::nullopt;
  return CheckedMul(*square, Tile::kSize);
}

}  // namespace tilecopa
