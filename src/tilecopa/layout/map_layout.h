// Where the regions of an unpacked map lie: header, Levels, Objects Table, Locations Table and
// Other Info. The walk goes step by step so a caller can report each step on its own; every
// step checks what it reads against the end of the map before reading it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/level.h"
#include "tilecopa/layout/location.h"
#include "tilecopa/layout/map_header.h"

namespace tilecopa {

enum class LayoutStatus {
  Ok,
  NotFound,               // no Signature in the map
  Broken,                 // a region runs outside the map or holds an impossible count or length
  DescriptionNotCorrect,  // a Location is followed by something that is not a Location
};

struct TemplateEntry {
  std::int64_t offset = 0;
  std::int64_t size = 0;  // nameLength + 46
};

struct MapLayout {
  MapHeader header;
  std::int64_t signature = -1;  // offset of the first ObjectTemplate
  std::int64_t levelSize = 0;   // 7 x N x N
  Level ground;                 // its offset is also the header's length
  std::optional<Level> underground;
  std::int32_t templateCount = 0;  // C
  std::vector<TemplateEntry> templates;
  std::int64_t locationsTable = 0;  // offset of the count L
  std::int32_t locationCount = 0;   // L
  std::vector<Location> locations;
  std::int64_t otherInfo = 0;  // first byte after the last Location

  std::int64_t ObjectsTable() const { return signature - 4; }
  std::int64_t FirstLocation() const { return locationsTable + 4; }
};

// Lowest byte of the type of the template at entry, the byte that selects a Location's body.
std::uint8_t TemplateTypeValue(ByteSpan map, const TemplateEntry& entry);

// The first Signature that lies wholly inside the map.
LayoutStatus FindSignature(ByteSpan map, MapLayout& layout);

// Reads the header fields and places the Levels before the Objects Table's count. Broken when
// the map is shorter than the header fields, N is negative, the Levels' size overflows or the
// ground Level would start before the end of the header fields.
LayoutStatus PlaceLevels(ByteSpan map, MapLayout& layout);

// Walks the C templates after PlaceLevels and reads L after the last one.
LayoutStatus WalkTemplates(ByteSpan map, MapLayout& layout);

// Where WalkLocations stopped when it did not succeed with Ok.
struct LocationFault {
  std::uint8_t type = 0;
  std::int64_t offset = 0;
  std::int64_t next = 0;  // where the walk expected the following Location
};

// Walks the L Locations after WalkTemplates; warnings of unmeasured bodies go to warnings.
// On DescriptionNotCorrect, fault names the Location whose successor is not a Location.
LayoutStatus WalkLocations(ByteSpan map, MapLayout& layout, std::ostream* warnings,
                           LocationFault* fault = nullptr);

// All steps in order, for callers that need no report between them.
LayoutStatus WalkMap(ByteSpan map, MapLayout& layout, std::ostream* warnings = nullptr);

}  // namespace tilecopa
