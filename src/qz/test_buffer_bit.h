// The reading twin of SetBufferBit: bit n of a buffer is bit n mod 8 of byte n div 8.
#pragma once

#include <cstdint>
#include <span>

namespace qz {

// True when bit number bit of buffer is set; a bit beyond the buffer reads as clear.
bool TestBufferBit(std::span<const std::uint8_t> buffer, std::uint32_t bit);

}  // namespace qz
