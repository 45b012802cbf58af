// Unpacking, checking and taking apart a map.
#pragma once

#include <cstdint>
#include <string>

#include "cartivo/loaded_map.h"
#include "cartivo/map_view.h"

namespace cartivo {

// No unpacked map comes near this; a packed file that unpacks to more is refused before it is
// read, so a hostile archive cannot exhaust memory.
inline constexpr std::int64_t kMaxUnpackedSize = std::int64_t{256} << 20;

enum class LoadResult { Loaded, Cancelled };

// Loads the map named by view.MapFileName() into map, unpacking it with gzip (the program's
// path or a name looked up on PATH). Cancelled when the user declined an unknown version. On
// any failure map is cleared, the window closes the map and the error is raised again: the
// system's error text, or a MapError with the message the user sees. A map file that cannot be
// opened says "<path>: <the system's reason>", and a folder, a named pipe or a device
// "<path> is not a regular file", at once.
LoadResult LoadMap(MapView& view, LoadedMap& map, const std::string& gzip);

// Takes the unpacked bytes already in map.bytes apart: the checks and search of a load after
// gzip. Throws MapError; Cancelled when the version question is declined.
LoadResult ParseMap(MapView& view, LoadedMap& map);

// Fills map.templates from the Objects Table at map.objectsTable and sets map.locationsTable.
// False for a negative count or an entry that does not lie wholly inside the bytes.
bool ReadObjRecs(LoadedMap& map);

}  // namespace cartivo
