// Bit access to byte buffers (passability and action masks, cell grids): bit n of a buffer is
// bit n mod 8 of byte n div 8, bit 0 being a byte's least significant bit.
#pragma once

#include <cstdint>
#include <span>

namespace qz {

// Sets (value true) or clears bit number bit of buffer. A bit beyond the buffer is refused:
// the buffer is left as it was and the result is false.
bool SetBufferBit(std::span<std::uint8_t> buffer, std::uint32_t bit, bool value);

}  // namespace qz
