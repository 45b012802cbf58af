#include "formats/h4r/raw_bitmap_io.h"

#include "formats/common/bytes.h"

namespace formats {

RawBitmapHeader ParseRawBitmapHeader(std::span<const std::uint8_t, kRawBitmapHeaderSize> bytes) {
  RawBitmapHeader h;
  h.kind = GetU32(bytes.data());
  h.height = GetU32(bytes.data() + 4);
  h.width = GetU32(bytes.data() + 8);
  h.size = GetU32(bytes.data() + 12);
  return h;
}

void SerializeRawBitmapHeader(const RawBitmapHeader& header,
                              std::span<std::uint8_t, kRawBitmapHeaderSize> out) {
  PutU32(out.data(), header.kind);
  PutU32(out.data() + 4, header.height);
  PutU32(out.data() + 8, header.width);
  PutU32(out.data() + 12, header.size);
}

void SerializeCampaignPrefix(std::uint32_t length,
                             std::span<std::uint8_t, kCampaignPrefixSize> out) {
  for (int i = 0; i < 3; ++i) PutU32(out.data() + 4 * i, kCampaignPrefixMarks[i]);
  PutU32(out.data() + 12, length);
}

}  // namespace formats
