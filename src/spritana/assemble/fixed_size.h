// The canvas size typed beside "Fixed Size:", X and Y.
#pragma once

#include <optional>
#include <string_view>

#include "spritana/encode/frame_record.h"

namespace spritana {

inline constexpr char kFixedSizeMessage[] = "The fixed size must be two numbers above 0";

// The size of the two texts, each a whole decimal number from 1 to 4294967295 (spaces around
// it allowed); nothing when either is not.
std::optional<FrameSize> ParseFixedSize(std::string_view x, std::string_view y);

}  // namespace spritana
