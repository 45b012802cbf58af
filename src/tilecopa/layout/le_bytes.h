// Bounded little-endian reads and writes over a map's bytes. Every read names the offset it
// wants and gets nothing back when the bytes are not all inside the data, so no caller can
// step outside a file however hostile its counts are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tilecopa {

using ByteSpan = std::span<const std::uint8_t>;

// True when [offset, offset + length) lies inside data; safe for any signed inputs.
inline bool InBounds(ByteSpan data, std::int64_t offset, std::int64_t length) {
  if (offset < 0 || length < 0) return false;
  const auto size = static_cast<std::int64_t>(data.size());
  return offset <= size && length <= size - offset;
}

inline std::optional<std::uint8_t> ReadU8(ByteSpan data, std::int64_t offset) {
  if (!InBounds(data, offset, 1)) return std::nullopt;
  return data[static_cast<std::size_t>(offset)];
}

inline std::int32_t LoadI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::optional<std::int32_t> ReadI32(ByteSpan data, std::int64_t offset) {
  if (!InBounds(data, offset, 4)) return std::nullopt;
  return LoadI32(data.data() + offset);
}

inline std::optional<std::int16_t> ReadI16(ByteSpan data, std::int64_t offset) {
  if (!InBounds(data, offset, 2)) return std::nullopt;
  const auto* p = data.data() + offset;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

inline void StoreI32(std::uint8_t* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace tilecopa
