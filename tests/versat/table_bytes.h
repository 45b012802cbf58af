// Byte-string helpers for the table tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace versat_test {

inline std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}
inline std::string Text(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

// A generation IV table from rows of cells, written by hand so that it checks the writer.
inline std::vector<std::uint8_t> Hmm4(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::uint8_t> out;
  auto u16 = [&](std::size_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto n = static_cast<std::uint32_t>(rows.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  for (const auto& row : rows) {
    u16(row.size());
    for (const auto& cell : row) {
      u16(cell.size());
      out.insert(out.end(), cell.begin(), cell.end());
    }
  }
  return out;
}

}  // namespace versat_test
