#include "formats/def/def_header.h"

#include <cstring>

#include "formats/common/bytes.h"

namespace formats {

DefHeader DefHeader::Parse(const std::uint8_t* p) {
  DefHeader h;
  h.type = GetU32(p);
  h.width = GetU32(p + 4);
  h.height = GetU32(p + 8);
  h.group_count = GetU32(p + 12);
  std::memcpy(h.palette.data(), p + 16, kDefPaletteBytes);
  return h;
}

void DefHeader::Serialize(std::uint8_t* p) const {
  PutU32(p, type);
  PutU32(p + 4, width);
  PutU32(p + 8, height);
  PutU32(p + 12, group_count);
  std::memcpy(p + 16, palette.data(), kDefPaletteBytes);
}

}  // namespace formats
