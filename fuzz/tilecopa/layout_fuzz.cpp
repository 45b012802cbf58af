// Walks arbitrary bytes as an unpacked map, and measures Location bodies at arbitrary places.
//
// The first input byte picks the mode. Odd: the rest is the whole map. Even: the rest is what
// follows the Objects Table's count of a map whose header and Levels are built here (size and
// Level count from the next two bytes), so most runs get past the Signature search and spend
// their time in the template and Location walks.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/location_end.h"
#include "tilecopa/layout/map_layout.h"
#include "tilecopa/layout/signature.h"

namespace {

std::vector<std::uint8_t> BuildAround(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> map;
  const int n = size > 0 ? data[0] % 24 : 0;
  const bool under = size > 1 && (data[1] & 1);
  const std::size_t skip = size > 2 ? 2 : size;
  map.resize(10 + 7u * n * n * (under ? 2 : 1), 0);
  map[0] = 28;
  tilecopa::StoreI32(map.data() + 5, n);
  map[9] = under ? 1 : 0;
  // Template count, then the Signature, then the fuzzer's bytes as the rest of the first
  // template and everything after it.
  const std::size_t rest = size - skip;
  const std::int32_t count = rest >= 1 ? 1 + data[skip] % 8 : 1;
  map.resize(map.size() + 4);
  tilecopa::StoreI32(map.data() + map.size() - 4, count);
  map.insert(map.end(), tilecopa::kSignature.begin(), tilecopa::kSignature.end());
  if (rest > 1) map.insert(map.end(), data + skip + 1, data + size);
  return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> map;
  if (data[0] & 1) {
    map.assign(data + 1, data + size);
  } else {
    map = BuildAround(data + 1, size - 1);
  }
  std::ostringstream sink;
  tilecopa::MapLayout layout;
  const auto status = tilecopa::WalkMap(map, layout, &sink);
  if (status == tilecopa::LayoutStatus::Ok) {
    // A walk that succeeds tiles the Locations Table exactly.
    std::int64_t pos = layout.FirstLocation();
    for (const auto& loc : layout.locations) {
      if (loc.offset != pos || loc.size < 12) __builtin_trap();
      pos += loc.size;
    }
    if (pos != layout.otherInfo || pos >= static_cast<std::int64_t>(map.size())) __builtin_trap();
  }
  // Every type at a few places: location_end must stay inside the bytes whatever they hold.
  const tilecopa::ByteSpan bytes(map);
  for (std::int64_t p : {std::int64_t{0}, static_cast<std::int64_t>(size % 64),
                         static_cast<std::int64_t>(map.size()) - 12}) {
    const auto type = static_cast<std::uint8_t>(data[size - 1] + p);
    auto end = tilecopa::location_end(type, p, bytes, &sink);
    if (end && (*end < p + 12 || *end > static_cast<std::int64_t>(map.size()))) __builtin_trap();
  }
  return 0;
}
