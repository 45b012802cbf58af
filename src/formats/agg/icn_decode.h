// The row codes of ICN sprites. Both generations draw row after row from the top, each row
// ended by a 0 code, onto a canvas that starts as index 0 everywhere; skipped pixels stay 0.
#pragma once

#include <cstdint>
#include <span>

namespace formats {

// Generation I, rows 0 to height - 1: 1 to 127 copies that many indices, 128 + n skips n
// pixels. canvas holds width x height bytes, top row first.
void DecodeIcnHMMI(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                   std::span<std::uint8_t> canvas);

// Generation II, rows 0 to height - 2 (the last row stays 0): 1 to 127 copies that many
// indices, a 0 among them ending the row; 128 to 191 skips; 192 runs of index 0; 193 a
// count and an index; 194 to 255 (192 + n) n pixels of the next index.
void DecodeIcnHMMII(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                    std::span<std::uint8_t> canvas);

}  // namespace formats
