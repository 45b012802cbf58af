#include "formats/def/def_frame_header.h"

#include "formats/common/bytes.h"

namespace formats {

DefFrameHeader DefFrameHeader::Parse(const std::uint8_t* p) {
  DefFrameHeader h;
  h.size = GetU32(p);
  h.compression = GetI32(p + 4);
  h.full_width = GetU32(p + 8);
  h.full_height = GetU32(p + 12);
  h.width = GetU32(p + 16);
  h.height = GetU32(p + 20);
  h.left = GetU32(p + 24);
  h.top = GetU32(p + 28);
  return h;
}

void DefFrameHeader::Serialize(std::uint8_t* p) const {
  PutU32(p, size);
  PutU32(p + 4, static_cast<std::uint32_t>(compression));
  PutU32(p + 8, full_width);
  PutU32(p + 12, full_height);
  PutU32(p + 16, width);
  PutU32(p + 20, height);
  PutU32(p + 24, left);
  PutU32(p + 28, top);
}

}  // namespace formats
