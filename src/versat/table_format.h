// The two table formats and the editor's note of which one the grid's table came from.
#pragma once

#include <cstdint>
#include <string>

namespace versat {

// The tab-separated text tables of generation III and the binary tables of generation IV.
enum class TableFormat { kHmm3, kHmm4 };

// Values of `LoadedMode`: which format the table in the grid was read or last written in.
inline constexpr std::int32_t kLoadedNone = -1;
inline constexpr std::int32_t kLoadedHmm3 = 0;
inline constexpr std::int32_t kLoadedHmm4 = 1;

inline std::int32_t LoadedModeOf(TableFormat format) {
  return format == TableFormat::kHmm3 ? kLoadedHmm3 : kLoadedHmm4;
}

// Text of the status panel that shows the mode.
inline std::string ModeText(std::int32_t loaded_mode) {
  if (loaded_mode == kLoadedHmm3) return "Mode: HMMIII";
  if (loaded_mode == kLoadedHmm4) return "Mode: HMMIV";
  return "Mode: None";
}

}  // namespace versat
