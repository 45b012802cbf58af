/*
 * Parse and Serialize mirror each other over the same eight 4-byte fields at offsets 0 to 28. The
 * compression is read as a signed value and written back as its bit pattern, so a parsed header
 * serialises to the same 32 bytes.
 */
#include "formats/def/def_frame_header.h"

#include "common/bytes.h"

namespace formats {

DefFrameHeader DefFrameHeader::Parse(const std::uint8_t* p) {
  DefFrameHeader h;
  h.size = common::GetU32(p);
  h.compression = common::GetI32(p + 4);
  h.full_width = common::GetU32(p + 8);
  h.full_height = common::GetU32(p + 12);
  h.width = common::GetU32(p + 16);
  h.height = common::GetU32(p + 20);
  h.left = common::GetU32(p + 24);
  h.top = common::GetU32(p + 28);
  return h;
}

// Writes exactly kDefFrameHeaderSize bytes, so p must have room for all of them.
void DefFrameHeader::Serialize(std::uint8_t* p) const {
  common::PutU32(p, size);
  common::PutU32(p + 4, static_cast<std::uint32_t>(compression));
  common::PutU32(p + 8, full_width);
  common::PutU32(p + 12, full_height);
  common::PutU32(p + 16, width);
  common::PutU32(p + 20, height);
  common::PutU32(p + 24, left);
  common::PutU32(p + 28, top);
}

}  // namespace formats
