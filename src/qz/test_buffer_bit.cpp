/*
 * Bit 10 is bit 2 of byte 1; bit 8000 of 1000 bytes reads clear.
 */
#include "qz/test_buffer_bit.h"

namespace qz {

bool TestBufferBit(std::span<const std::uint8_t> buffer, std::uint32_t bit) {
  const std::uint32_t index = bit / 8;
  if (index >= buffer.size()) return false;
  return (buffer[index] >> (bit % 8)) & 1u;
}

}  // namespace qz
