// The row codes of ICN sprites. Both generations draw row after row from the top, each row
// ended by a 0 code, onto a canvas that starts as index 0 everywhere; pixels left
// transparent (and generation II's shadow pixels) stay 0. data holds the sprite's own bytes
// and nothing after them; codes are read only from data and draw only inside the canvas.
#pragma once

#include <cstdint>
#include <span>

namespace formats {

// The index that monochrome generation II sprites draw their black pixels with: one of the
// black entries at the start of the generation II palette, kept apart from transparent 0.
inline constexpr std::uint8_t kIcnMonochromeIndex = 1;

// Generation II sprites whose header type has this bit are monochrome.
inline constexpr std::uint8_t kIcnMonochromeType = 0x20;

// Generation I, rows 0 to height - 1: 1 to 127 copies that many indices, 128 + n skips n
// pixels. canvas holds width x height bytes, top row first.
void DecodeIcnHMMI(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                   std::span<std::uint8_t> canvas);

// Generation II, every row: 1 to 127 copies that many indices (0 among them included), 128
// ends the sprite, 129 to 191 skips n - 128 pixels, 192 a run of shadow or transparent
// pixels counted by the next byte's low two bits or, when they are 0, by the byte after it,
// 193 a count and an index, 194 to 255 n - 192 pixels of the next index.
void DecodeIcnHMMII(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                    std::span<std::uint8_t> canvas);

// Generation II monochrome, every row: 1 to 127 that many black pixels, 128 ends the
// sprite, 129 to 255 skips n - 128 pixels.
void DecodeIcnHMMIIMonochrome(std::span<const std::uint8_t> data, std::uint32_t width,
                              std::uint32_t height, std::span<std::uint8_t> canvas);

}  // namespace formats
