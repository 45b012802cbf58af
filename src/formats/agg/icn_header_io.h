// Reading the headers of an ICN sprite set.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "formats/agg/agg_generation.h"
#include "formats/agg/icn_header.h"

namespace formats {

std::size_t IcnSpriteHeaderSize(AggGeneration generation);

// Nothing when the entry is shorter than the header.
std::optional<IcnHeader> ParseIcnHeader(std::span<const std::uint8_t> entry);

// Sprite header i (from 0); nothing when the entry does not hold it whole.
std::optional<IcnSpriteHeader> ParseIcnSpriteHeader(std::span<const std::uint8_t> entry,
                                                    std::uint32_t i, AggGeneration generation);

}  // namespace formats
