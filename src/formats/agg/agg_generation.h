// The two generations whose games keep their resources in AGG archives. They differ in the
// size of a table entry, the sound format and the sprite codes.
#pragma once

#include <cstdint>
#include <optional>

#include "formats/file_table.h"

namespace formats {

enum class AggGeneration { kHMMI, kHMMII };

inline std::optional<AggGeneration> AggGenerationOf(ArchiveKind kind) {
  if (kind == ArchiveKind::akAggHMMI) return AggGeneration::kHMMI;
  if (kind == ArchiveKind::akAggHMMII) return AggGeneration::kHMMII;
  return std::nullopt;
}

inline ArchiveKind ArchiveKindOf(AggGeneration generation) {
  return generation == AggGeneration::kHMMII ? ArchiveKind::akAggHMMII : ArchiveKind::akAggHMMI;
}

// Tells the generation from the signed 32-bit value at offset 4 alone. In a generation I
// file those bytes hold the first entry's offset, a small number; in a generation II file
// they hold half of the first entry's leading word and the low half of its offset, which
// lands from 0x01000000 to 0x7FFFFFFF only when that low half is from 0x100 to 0x7FFF. A
// value in that range is generation II; anything else, negative values included, reads as
// generation I here, and the opener then lets the table decide (ReadAggDirectory).
inline AggGeneration AggGenerationFromProbe(std::int32_t value) {
  return value >= 0x01000000 ? AggGeneration::kHMMII : AggGeneration::kHMMI;
}

}  // namespace formats
