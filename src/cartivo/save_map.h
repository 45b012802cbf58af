// Rebuilding a map from the edited terrain pictures and packing it over the map file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cartivo/loaded_map.h"
#include "cartivo/map_random.h"
#include "cartivo/map_view.h"
#include "cartivo/terrain_picture.h"

namespace cartivo {

// A new Level of m x m Tiles (empty for m <= 0). The top-left square shared with old_level
// (n x n Tiles, or none) is copied; with extend_roads, road ends in the first and last column
// (road sprite 15) become 12 or 13 at random. Then each pixel of picture (m x m) sets its
// Tile's terrain: the first terrain colour that equals it, else Rock; a changed terrain draws a
// new terrain sprite. Throws MapError when picture is not m x m.
std::vector<std::uint8_t> MakeLevelTiles(const TerrainPicture& picture, int m,
                                         std::optional<std::span<const std::uint8_t>> old_level,
                                         int n, bool extend_roads, const TerrainColours& colours,
                                         MapRandom& random);

// The Objects Table rewritten from templates: each marked "Non-enterable enter" whose cell lies
// in the 8 x 6 grid (enterCell below 48) becomes an ordinary entrance; others are kept as they
// are.
std::vector<std::uint8_t> ConvertEnters(const std::vector<tilecopa::ObjectTemplate>& templates);

// The unpacked map a save writes, from the loaded map and the window. Changes the version,
// size and hasUnderground fields of map.bytes as the save does.
std::vector<std::uint8_t> BuildSavedMap(const MapView& view, LoadedMap& map,
                                        const TerrainColours& colours, MapRandom& random);

// Writes the map to view.MapFileName(), packing it with gzip; does nothing with no map open.
// The map file is replaced by a rename, so on any failure it keeps its previous content.
void SaveMap(MapView& view, LoadedMap& map, const std::string& gzip, const TerrainColours& colours,
             MapRandom& random);

}  // namespace cartivo
