/*
 * Reads and writes the 16-byte group record as four u32 fields at offsets 0, 4, 8 and 12, and
 * converts a 13-byte frame name field to and from a string. A name is only as long as its field
 * allows, and the NUL padding is what marks where a shorter one ends.
 */
#include "formats/def/def_group.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"

namespace formats {

DefGroup DefGroup::Parse(const std::uint8_t* p) {
  return {common::GetU32(p), common::GetU32(p + 4), common::GetU32(p + 8), common::GetU32(p + 12)};
}

void DefGroup::Serialize(std::uint8_t* p) const {
  common::PutU32(p, id);
  common::PutU32(p + 4, frame_count);
  common::PutU32(p + 8, reserved1);
  common::PutU32(p + 12, reserved2);
}

std::string ParseDefFrameName(const std::uint8_t* p) {
  const auto* begin = reinterpret_cast<const char*>(p);
  // With no NUL among the 13 bytes, all 13 bytes become the name.
  const auto* end = static_cast<const char*>(std::memchr(begin, 0, kDefFrameNameSize));
  return std::string(begin, end ? end : begin + kDefFrameNameSize);
}

void SerializeDefFrameName(std::string_view name, std::uint8_t* p) {
  // Clearing the field first supplies the padding; a 13-character name is stored with no NUL, and
  // ParseDefFrameName reads it back whole.
  std::memset(p, 0, kDefFrameNameSize);
  std::memcpy(p, name.data(), std::min(name.size(), kDefFrameNameSize));
}

}  // namespace formats
