// Reading and writing the MapHeader fields in place in a map's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/map_header.h"

namespace tilecopa {

// Nothing when the map is shorter than the three fields.
std::optional<MapHeader> ReadMapHeader(ByteSpan map);
// Stores the three fields into map; false when it is shorter than they need.
bool WriteMapHeader(const MapHeader& header, std::span<std::uint8_t> map);

}  // namespace tilecopa
