// The type code of an entry-list row: its icon number, which is also the entry's kind for
// extraction, preview and the outside editors. Decided by the last four characters of the
// name, compared exactly (these archives store their names in capitals).
#pragma once

#include <string_view>

namespace vaultic {

// LOD, SND and VID entries; 16 for any other ending.
int IconOfExtension(std::string_view name);
// AGG entries; 21 for any other ending.
int AggIconOfExtension(std::string_view name);

inline constexpr int kOtherLodCode = 16;
inline constexpr int kOtherAggCode = 21;

}  // namespace vaultic
