// Colours as the settings keep them: a Windows colour value, red in the low byte.
#pragma once

#include <QColor>
#include <cstdint>

namespace versat {

inline QColor ColorFromValue(std::int32_t value) {
  const auto c = static_cast<std::uint32_t>(value);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline std::int32_t ValueFromColor(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   static_cast<std::uint32_t>(color.green()) << 8 |
                                   static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace versat
