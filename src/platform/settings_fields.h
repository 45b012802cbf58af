// How the programs read their settings back from the store. A stored value is whatever the
// file holds, so each integer is brought into the range its control accepts before any code
// sizes, indexes or allocates with it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The values a setting's control accepts, and what a stored value outside them becomes.
struct IntegerRange {
  std::int32_t min;
  std::int32_t max;
  // The value that replaces one outside [min, max]; without it such a value is clamped to
  // the nearer end. A choice among items has no nearer item, a size has.
  std::optional<std::int32_t> outside;

  std::int32_t Apply(std::int32_t stored) const {
    if (stored >= min && stored <= max) return stored;
    if (outside) return *outside;
    return stored < min ? min : max;
  }
};

}  // namespace platform
