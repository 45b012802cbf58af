// The header of a TIL tile set: count tiles of width x height palette indices each, top row
// first, follow it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "common/bytes.h"

namespace formats {

inline constexpr std::size_t kTilHeaderSize = 6;

struct TilHeader {
  std::uint16_t count = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
};

inline std::optional<TilHeader> ParseTilHeader(std::span<const std::uint8_t> entry) {
  if (entry.size() < kTilHeaderSize) return std::nullopt;
  return TilHeader{common::GetU16(entry.data()), common::GetU16(entry.data() + 2),
                   common::GetU16(entry.data() + 4)};
}

}  // namespace formats
