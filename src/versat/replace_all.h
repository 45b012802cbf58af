// The replace dialog's two replacements: "Ok", the first occurrence from a start cell, and
// "Repalce All", every occurrence from a start cell to the end of the table, each offered once.
#pragma once

#include <functional>

#include "versat/search.h"

namespace versat {

enum class ReplaceAnswer { Yes, No, Cancel };

struct ReplaceAllResult {
  int replaced = 0;  // occurrences replaced
  int offered = 0;   // occurrences found (replaced, declined or cancelled)
  bool cancelled = false;
  Finder last;  // the last occurrence found (a miss when there was none)
};

// Replaces `find` by `with` from the cell (col, row) on, in the comparison `mode`. `ask`, when
// given, is asked about each occurrence before it is replaced (the table is unchanged while it
// asks); `replaced`, when given, hears of each occurrence once its cell holds the new text. Each
// next search goes on behind the occurrence just handled (behind the inserted text, or behind a
// declined occurrence), so a replacement that holds the find text is never found again and the run
// always ends.
// "Ok": replaces the first occurrence of `find` from the cell (col, row) on, the start cell
// itself from its first byte. `ask`, when given, is asked about it first (the table is
// unchanged while it asks); any answer but Yes leaves the cell as it was. The result counts
// at most one occurrence; `last` is the one found.
ReplaceAllResult ReplaceOne(Table& table, std::int32_t col, std::int32_t row, std::string_view find,
                            std::string_view with, std::int32_t mode,
                            std::string_view last_find_text,
                            const std::function<ReplaceAnswer(const Finder&)>& ask);

ReplaceAllResult ReplaceAll(Table& table, std::int32_t col, std::int32_t row, std::string_view find,
                            std::string_view with, std::int32_t mode,
                            std::string_view last_find_text,
                            const std::function<ReplaceAnswer(const Finder&)>& ask = {},
                            const std::function<void(const Finder&)>& replaced = {});

}  // namespace versat
