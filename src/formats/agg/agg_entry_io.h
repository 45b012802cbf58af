// Reading AGG table entries and name records, and the names they list under.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/agg/agg_entry_hmmi.h"
#include "formats/agg/agg_entry_hmmii.h"
#include "formats/agg/agg_name.h"

namespace formats {

AggEntryHMMI ParseAggEntryHMMI(std::span<const std::uint8_t, kAggEntryHMMISize> bytes);
AggEntryHMMII ParseAggEntryHMMII(std::span<const std::uint8_t, kAggEntryHMMIISize> bytes);
AggName ParseAggName(std::span<const std::uint8_t, kAggNameSize> bytes);

// The record name: the text up to the first zero byte (all 15 bytes when there is none), in
// capitals.
std::string AggRecordName(const AggName& name);

}  // namespace formats
