// The search dialog's wildcard matcher: '*' stands for any run of characters, '?' for exactly
// one, everything else for itself (bytes compared exactly).
#pragma once

#include <cstddef>
#include <string_view>

namespace vaultic {

// The matcher looks at no more than this many characters of either text.
inline constexpr std::size_t kWildMatchLimit = 255;

// Whether text matches pattern. The pattern "*" matches everything, the empty text too. Once
// the text is used up, what is left of the pattern must be nothing or one single '*': abc
// matches "abc*" but not "abc**". Runs in time proportional to the product of the lengths,
// whatever the pattern; texts longer than kWildMatchLimit are cut to it.
bool WildMatch(std::string_view text, std::string_view pattern);

}  // namespace vaultic
