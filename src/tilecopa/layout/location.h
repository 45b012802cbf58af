// A placed object of the Locations Table: a 12-byte head and a body whose length follows from
// its template's type (see location_end.h).
#pragma once

#include <array>
#include <cstdint>

namespace tilecopa {

struct LocationHead {
  static constexpr std::int64_t kSize = 12;
  static constexpr std::int64_t kLevelOffset = 2;
  static constexpr std::int64_t kTemplateIndexOffset = 3;
  // x, y, level and templateIndex: what must be readable to tell where a Location belongs.
  static constexpr std::int64_t kKnownSize = 7;

  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t level = 0;  // 0 ground, 1 underground
  std::int32_t templateIndex = 0;
  std::array<std::uint8_t, 5> opaque{};  // kept unchanged

  friend bool operator==(const LocationHead&, const LocationHead&) = default;
};

// Where a Location lies in its map.
struct Location {
  std::int64_t offset = 0;
  std::int64_t size = 0;  // head and body
  LocationHead head;
};

}  // namespace tilecopa
