/*
 * Runs the replace dialog's two replacements over a Table on top of Search. ReplaceOne handles the
 * first hit from the start cell. ReplaceAll goes from hit to hit: it asks the optional callback,
 * writes the cell through ReplacedText and moves the next search start past the text it just
 * handled.
 */
#include "versat/replace_all.h"

namespace versat {

ReplaceAllResult ReplaceOne(Table& table, std::int32_t col, std::int32_t row, std::string_view find,
                            std::string_view with, std::int32_t mode,
                            std::string_view last_find_text,
                            const std::function<ReplaceAnswer(const Finder&)>& ask) {
  ReplaceAllResult result;
  result.last = Search(table, col, row, find, mode, last_find_text);
  if (!result.last.found) return result;
  const Finder& hit = result.last;
  result.offered = 1;
  // Without `ask` every hit is replaced.
  const ReplaceAnswer answer = ask ? ask(hit) : ReplaceAnswer::Yes;
  result.cancelled = answer == ReplaceAnswer::Cancel;
  if (answer != ReplaceAnswer::Yes) return result;
  table.SetCell(hit.Col(), hit.Row,
                ReplacedText(table.Cell(hit.Col(), hit.Row), hit.Pos, find.size(), with));
  result.replaced = 1;
  return result;
}

ReplaceAllResult ReplaceAll(Table& table, std::int32_t col, std::int32_t row, std::string_view find,
                            std::string_view with, std::int32_t mode,
                            std::string_view last_find_text,
                            const std::function<ReplaceAnswer(const Finder&)>& ask,
                            const std::function<void(const Finder&)>& replaced) {
  ReplaceAllResult result;
  std::int32_t pos = 1;
  while (true) {
    // `pos` is the offset in the current cell where the search goes on; it begins at 1 for the
    // start cell.
    const Finder hit = Search(table, col, row, find, mode, last_find_text, pos);
    if (!hit.found) return result;
    result.last = hit;
    ++result.offered;
    // The reference is taken before `ask`, which must leave the table unchanged.
    const std::string& cell = table.Cell(hit.Col(), hit.Row);
    const std::size_t length = find.size();
    const ReplaceAnswer answer = ask ? ask(hit) : ReplaceAnswer::Yes;
    if (answer == ReplaceAnswer::Cancel) {
      result.cancelled = true;
      return result;
    }
    // The next search continues in the cell of this hit.
    col = hit.Col();
    row = hit.Row;
    if (answer == ReplaceAnswer::Yes) {
      table.SetCell(col, row, ReplacedText(cell, hit.Pos, length, with));
      ++result.replaced;
      if (replaced) replaced(hit);
      // Skips the inserted text. Finding "ab" at Pos 3 and replacing it with "xab" sets pos to 6,
      // so the "ab" inside "xab" is not found again. A declined hit skips find.size() bytes
      // instead.
      pos = hit.Pos + static_cast<std::int32_t>(with.size());
    } else {
      pos = hit.Pos + static_cast<std::int32_t>(length);
    }
  }
}

}  // namespace versat
