/*
 * Sets or clears one bit of a byte buffer, refusing bits beyond its end.
 */
#include "qz/buffer_bits.h"

namespace qz {

bool SetBufferBit(std::span<std::uint8_t> buffer, std::uint32_t bit, bool value) {
  const std::uint32_t index = bit / 8;
  if (index >= buffer.size()) return false;
  // Bit 13, for example, is byte 1 with mask 1 << 5 = 0x20.
  const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
  if (value) {
    buffer[index] |= mask;
  } else {
    buffer[index] &= static_cast<std::uint8_t>(~mask);
  }
  return true;
}

}  // namespace qz
