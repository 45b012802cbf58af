/*
 * Converts a Location's head between map bytes and LocationHead: x, y and level take one byte
 * each, the template index four bytes from byte 3, and five opaque bytes are copied unchanged.
 */
#include "tilecopa/layout/location_io.h"

#include <algorithm>

namespace tilecopa {

std::optional<LocationHead> ReadLocationHead(ByteSpan map, std::int64_t offset) {
  // The check covers the whole head, so every read below stays inside map.
  if (!InBounds(map, offset, LocationHead::kSize)) return std::nullopt;
  const std::uint8_t* p = map.data() + offset;
  LocationHead head;
  head.x = p[0];
  head.y = p[1];
  head.level = p[2];
  head.templateIndex = LoadI32(p + 3);
  std::copy_n(p + 7, 5, head.opaque.begin());
  return head;
}

// No bounds check here: the caller must supply writable bytes for the whole head.
void WriteLocationHead(const LocationHead& head, std::uint8_t* p) {
  p[0] = head.x;
  p[1] = head.y;
  p[2] = head.level;
  StoreI32(p + 3, head.templateIndex);
  std::copy(head.opaque.begin(), head.opaque.end(), p + 7);
}

}  // namespace tilecopa
