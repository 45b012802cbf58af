/*
 * Moves the header between bytes and DefHeader: four u32 fields at offsets 0 to 12, then the
 * 768-byte palette at offset 16. That makes 16 + 768 = 784 bytes, which is kDefHeaderSize.
 */
#include "formats/def/def_header.h"

#include <cstring>

#include "common/bytes.h"

namespace formats {

DefHeader DefHeader::Parse(const std::uint8_t* p) {
  DefHeader h;
  h.type = common::GetU32(p);
  h.width = common::GetU32(p + 4);
  h.height = common::GetU32(p + 8);
  h.group_count = common::GetU32(p + 12);
  // The palette is copied as raw bytes, with no change of byte order.
  std::memcpy(h.palette.data(), p + 16, kDefPaletteBytes);
  return h;
}

void DefHeader::Serialize(std::uint8_t* p) const {
  common::PutU32(p, type);
  common::PutU32(p + 4, width);
  common::PutU32(p + 8, height);
  common::PutU32(p + 12, group_count);
  std::memcpy(p + 16, palette.data(), kDefPaletteBytes);
}

}  // namespace formats
