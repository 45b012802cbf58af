/*
 * Reads and stores the version, size and underground flag at their fixed offsets and leaves every
 * other byte of the map untouched. Both directions refuse a map shorter than the ten bytes that
 * these fields span.
 */
#include "tilecopa/layout/map_header_io.h"

namespace tilecopa {

std::optional<MapHeader> ReadMapHeader(ByteSpan map) {
  if (!InBounds(map, 0, MapHeader::kFieldsEnd)) return std::nullopt;
  MapHeader header;
  header.version = LoadI32(map.data() + MapHeader::kVersionOffset);
  header.size = LoadI32(map.data() + MapHeader::kSizeOffset);
  header.hasUnderground = map[MapHeader::kHasUndergroundOffset];
  return header;
}

bool WriteMapHeader(const MapHeader& header, std::span<std::uint8_t> map) {
  // The length check comes before any store, so a short buffer is left unchanged.
  if (map.size() < static_cast<std::size_t>(MapHeader::kFieldsEnd)) return false;
  StoreI32(map.data() + MapHeader::kVersionOffset, header.version);
  StoreI32(map.data() + MapHeader::kSizeOffset, header.size);
  map[MapHeader::kHasUndergroundOffset] = header.hasUnderground;
  return true;
}

}  // namespace tilecopa
