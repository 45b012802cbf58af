/*
 * Reads the six-byte ICN set header and individual sprite headers straight out of an entry's
 * bytes. A sprite header's position and size depend on the generation: generation II headers are
 * one byte longer, which moves every header after the first and shifts the data offset inside each
 * one.
 */
#include "formats/agg/icn_header_io.h"

#include "common/bytes.h"

namespace formats {

std::size_t IcnSpriteHeaderSize(AggGeneration generation) {
  return generation == AggGeneration::kHMMII ? kIcnSpriteHeaderHMMIISize : kIcnSpriteHeaderHMMISize;
}

std::optional<IcnHeader> ParseIcnHeader(std::span<const std::uint8_t> entry) {
  if (entry.size() < kIcnHeaderSize) return std::nullopt;
  return IcnHeader{common::GetU16(entry.data()), common::GetU32(entry.data() + 2)};
}

std::optional<IcnSpriteHeader> ParseIcnSpriteHeader(std::span<const std::uint8_t> entry,
                                                    std::uint32_t i, AggGeneration generation) {
  const std::size_t size = IcnSpriteHeaderSize(generation);
  // The offset is computed in 64 bits so that a large i cannot wrap around; for example,
  // generation II sprite 2 starts at 6 + 2 × 13 = 32 and needs 45 bytes of entry.
  const std::uint64_t at = kIcnHeaderSize + std::uint64_t{i} * size;
  if (at + size > entry.size()) return std::nullopt;
  const std::uint8_t* p = entry.data() + at;
  IcnSpriteHeader h;
  h.x = static_cast<std::int16_t>(common::GetU16(p));
  h.y = static_cast<std::int16_t>(common::GetU16(p + 2));
  h.width = common::GetU16(p + 4);
  h.height = common::GetU16(p + 6);
  // The generation II type byte sits at offset 8, so the data offset moves to offset 9 instead of
  // 8.
  if (generation == AggGeneration::kHMMII) {
    h.type = p[8];
    h.data_offset = common::GetU32(p + 9);
  } else {
    h.data_offset = common::GetU32(p + 8);
  }
  return h;
}

}  // namespace formats
