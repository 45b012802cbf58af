/*
 * Decodes AGG table entries and name records from fixed-size byte spans, each field at a fixed
 * offset, and gives a name record's name in capitals.
 */
#include "formats/agg/agg_entry_io.h"

#include <algorithm>

#include "common/bytes.h"

namespace formats {

AggEntryHMMI ParseAggEntryHMMI(std::span<const std::uint8_t, kAggEntryHMMISize> bytes) {
  AggEntryHMMI e;
  e.key = common::GetU16(bytes.data());
  // The u16 key takes two bytes, so the u32 fields start at 2, 6 and 10.
  e.offset = common::GetU32(bytes.data() + 2);
  e.size = common::GetU32(bytes.data() + 6);
  e.extra = common::GetU32(bytes.data() + 10);
  return e;
}

AggEntryHMMII ParseAggEntryHMMII(std::span<const std::uint8_t, kAggEntryHMMIISize> bytes) {
  AggEntryHMMII e;
  e.key = common::GetU32(bytes.data());
  e.offset = common::GetU32(bytes.data() + 4);
  e.size = common::GetU32(bytes.data() + 8);
  return e;
}

AggName ParseAggName(std::span<const std::uint8_t, kAggNameSize> bytes) {
  AggName n;
  std::copy(bytes.begin(), bytes.end(), n.text.begin());
  return n;
}

std::string AggRecordName(const AggName& name) {
  // Without a zero byte, end is the array's end and all 15 bytes form the name.
  const auto end = std::find(name.text.begin(), name.text.end(), std::uint8_t{0});
  return common::AsciiUpper(std::string(name.text.begin(), end));
}

}  // namespace formats
