/*
 * Copies a Tile's seven bytes in field order, so the opaque bytes pass through unchanged; p must
 * reach seven valid bytes.
 */
#include "tilecopa/layout/tile_io.h"

namespace tilecopa {

Tile ReadTile(const std::uint8_t* p) {
  return Tile{p[0], p[1], p[2], p[3], p[4], p[5], p[6]};
}

void WriteTile(const Tile& tile, std::uint8_t* p) {
  p[0] = tile.terrainType;
  p[1] = tile.terrainSprite;
  p[2] = tile.opaque2;
  p[3] = tile.opaque3;
  p[4] = tile.roadType;
  p[5] = tile.roadSprite;
  p[6] = tile.opaque6;
}

}  // namespace tilecopa
