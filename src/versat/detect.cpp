#include "versat/detect.h"

#include "common/bytes.h"

namespace versat {

namespace {

constexpr std::uint32_t kMaxDetectedRows = 2000;
constexpr std::uint16_t kMaxDetectedCells = 1000;
constexpr std::uint16_t kMaxDetectedLength = 1000;

// True when data is exactly one whole generation IV table, nothing missing and nothing left.
// Stops at the first count or length that runs past the end, so it costs at most one pass.
bool FillsExactlyAsHmm4(std::span<const std::uint8_t> data) {
  const std::size_t size = data.size();
  if (size < 4) return false;
  const std::uint32_t rows = common::GetU32(data.data());
  std::size_t pos = 4;
  for (std::uint32_t r = 0; r < rows; ++r) {
    if (size - pos < 2) return false;
    const std::uint16_t cells = common::GetU16(data.data() + pos);
    pos += 2;
    for (std::uint16_t c = 0; c < cells; ++c) {
      if (size - pos < 2) return false;
      const std::uint16_t length = common::GetU16(data.data() + pos);
      pos += 2;
      if (size - pos < length) return false;
      pos += length;
    }
  }
  return pos == size;
}

}  // namespace

TableFormat Detect(std::span<const std::uint8_t> data) {
  if (data.size() < 8) return FillsExactlyAsHmm4(data) ? TableFormat::kHmm4 : TableFormat::kHmm3;
  const std::uint32_t rows = common::GetU32(data.data());
  const std::uint16_t cells = common::GetU16(data.data() + 4);
  const std::uint16_t length = common::GetU16(data.data() + 6);
  const bool past_limits =
      rows > kMaxDetectedRows || cells > kMaxDetectedCells || length > kMaxDetectedLength;
  // The writer goes far past those limits (any number of rows, 65535 cells and bytes), so a large
  // table of its own must read back as one; text hardly ever fills that structure exactly.
  if (past_limits && !FillsExactlyAsHmm4(data)) return TableFormat::kHmm3;
  return TableFormat::kHmm4;
}

}  // namespace versat
