#include "vaultic/search/wild_match.h"

#include <bitset>

namespace vaultic {

bool WildMatch(std::string_view text, std::string_view pattern) {
  text = text.substr(0, kWildMatchLimit);
  pattern = pattern.substr(0, kWildMatchLimit);
  const std::size_t m = pattern.size();
  // The pattern positions reachable after the characters of text read so far. A '*' is
  // stepped over without taking a character only while some text is left: with the text
  // used up, only the end of the pattern or a last single '*' accept.
  std::bitset<kWildMatchLimit + 1> at;
  at.set(0);
  for (const char c : text) {
    for (std::size_t j = 0; j < m; ++j) {
      if (at[j] && pattern[j] == '*') at.set(j + 1);
    }
    std::bitset<kWildMatchLimit + 1> next;
    for (std::size_t j = 0; j < m; ++j) {
      if (!at[j]) continue;
      if (pattern[j] == '*')
        next.set(j);
      else if (pattern[j] == '?' || pattern[j] == c)
        next.set(j + 1);
    }
    at = next;
    if (at.none()) return false;
  }
  return at[m] || (m > 0 && at[m - 1] && pattern[m - 1] == '*');
}

}  // namespace vaultic
