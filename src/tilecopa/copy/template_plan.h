// Which source Locations a copy takes and where their templates land in the output's
// Objects Table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tilecopa/copy/copy_params.h"
#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/map_layout.h"

namespace tilecopa {

struct TemplatePlan {
  std::vector<std::size_t> copied;        // source Location indices, in source order
  std::vector<std::int32_t> outputIndex;  // per source template; -1 when no copied Location uses it
  std::vector<std::size_t> appended;      // source template indices added to the output's table
};

// True when the source Location stands on the copied Level inside the rectangle.
bool IsCopied(const LocationHead& head, const CopyParams& params);

// A used source template that the target already holds byte for byte takes the first such
// target index; the others are appended after the target's templates in source order. Nothing
// when the output's counts would not fit their int32 fields.
std::optional<TemplatePlan> PlanTemplates(ByteSpan source, const MapLayout& source_layout,
                                          ByteSpan target, const MapLayout& target_layout,
                                          const CopyParams& params);

}  // namespace tilecopa
