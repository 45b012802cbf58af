// Reading and writing a Tile at a byte position of a Level.
#pragma once

#include <cstdint>

#include "tilecopa/layout/tile.h"

namespace tilecopa {

// p points at Tile::kSize bytes.
Tile ReadTile(const std::uint8_t* p);
void WriteTile(const Tile& tile, std::uint8_t* p);

}  // namespace tilecopa
