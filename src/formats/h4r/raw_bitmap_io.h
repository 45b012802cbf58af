// Reading and writing the raw bitmap header and the campaign prefix.
#pragma once

#include <cstdint>
#include <span>

#include "formats/h4r/raw_bitmap_header.h"

namespace formats {

RawBitmapHeader ParseRawBitmapHeader(std::span<const std::uint8_t, kRawBitmapHeaderSize> bytes);
void SerializeRawBitmapHeader(const RawBitmapHeader& header,
                              std::span<std::uint8_t, kRawBitmapHeaderSize> out);
// {1, 1, 10000, length}
void SerializeCampaignPrefix(std::uint32_t length,
                             std::span<std::uint8_t, kCampaignPrefixSize> out);

}  // namespace formats
