// Reading and writing a LocationHead.
#pragma once

#include <cstdint>
#include <optional>

#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/location.h"

namespace tilecopa {

// The head at offset, or nothing when its 12 bytes are not all inside map.
std::optional<LocationHead> ReadLocationHead(ByteSpan map, std::int64_t offset);
// p points at LocationHead::kSize bytes.
void WriteLocationHead(const LocationHead& head, std::uint8_t* p);

}  // namespace tilecopa
