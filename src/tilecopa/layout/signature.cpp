/*
 * Finds a byte sequence in data with a Boyer-Moore-Horspool search and gives the first offset of a
 * full match at or after from.
 */
#include "tilecopa/layout/signature.h"

#include <algorithm>
#include <functional>

namespace tilecopa {

std::optional<std::int64_t> FindSequence(ByteSpan data, ByteSpan needle, std::int64_t from) {
  // A negative start is treated as 0. An empty needle, or a start with too few bytes left for it,
  // gives nothing.
  if (from < 0) from = 0;
  if (needle.empty() || !InBounds(data, from, static_cast<std::int64_t>(needle.size())))
    return std::nullopt;
  const auto first = data.begin() + from;
  const auto hit = std::search(first, data.end(),
                               std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
  if (hit == data.end()) return std::nullopt;
  return static_cast<std::int64_t>(hit - data.begin());
}

}  // namespace tilecopa
