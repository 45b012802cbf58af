#include "formats/agg/agg_entry_io.h"

#include <algorithm>

#include "formats/common/bytes.h"

namespace formats {

AggEntryHMMI ParseAggEntryHMMI(std::span<const std::uint8_t, kAggEntryHMMISize> bytes) {
  AggEntryHMMI e;
  e.key = GetU16(bytes.data());
  e.offset = GetU32(bytes.data() + 2);
  e.size = GetU32(bytes.data() + 6);
  e.extra = GetU32(bytes.data() + 10);
  return e;
}

AggEntryHMMII ParseAggEntryHMMII(std::span<const std::uint8_t, kAggEntryHMMIISize> bytes) {
  AggEntryHMMII e;
  e.key = GetU32(bytes.data());
  e.offset = GetU32(bytes.data() + 4);
  e.size = GetU32(bytes.data() + 8);
  return e;
}

AggName ParseAggName(std::span<const std::uint8_t, kAggNameSize> bytes) {
  AggName n;
  std::copy(bytes.begin(), bytes.end(), n.text.begin());
  return n;
}

std::string AggRecordName(const AggName& name) {
  const auto end = std::find(name.text.begin(), name.text.end(), std::uint8_t{0});
  return AsciiUpper(std::string(name.text.begin(), end));
}

}  // namespace formats
