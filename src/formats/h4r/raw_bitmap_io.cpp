/*
 * Reads and writes the 16-byte raw bitmap header and the campaign prefix as four 32-bit words
 * each, using common::GetU32 and common::PutU32.
 */
#include "formats/h4r/raw_bitmap_io.h"

#include "common/bytes.h"

namespace formats {

// The words come in the order kind, height, width, size, so height comes before width.
RawBitmapHeader ParseRawBitmapHeader(std::span<const std::uint8_t, kRawBitmapHeaderSize> bytes) {
  RawBitmapHeader h;
  h.kind = common::GetU32(bytes.data());
  h.height = common::GetU32(bytes.data() + 4);
  h.width = common::GetU32(bytes.data() + 8);
  h.size = common::GetU32(bytes.data() + 12);
  return h;
}

void SerializeRawBitmapHeader(const RawBitmapHeader& header,
                              std::span<std::uint8_t, kRawBitmapHeaderSize> out) {
  common::PutU32(out.data(), header.kind);
  common::PutU32(out.data() + 4, header.height);
  common::PutU32(out.data() + 8, header.width);
  common::PutU32(out.data() + 12, header.size);
}

void SerializeCampaignPrefix(std::uint32_t length,
                             std::span<std::uint8_t, kCampaignPrefixSize> out) {
  // The three fixed marks fill the first three words and the length goes in the last.
  for (int i = 0; i < 3; ++i) common::PutU32(out.data() + 4 * i, kCampaignPrefixMarks[i]);
  common::PutU32(out.data() + 12, length);
}

}  // namespace formats
