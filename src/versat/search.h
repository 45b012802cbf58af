// Finding text in the cells of the table: the scan behind Find, Find Next and the replace
// dialog, and the replacement of one occurrence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "versat/table.h"

namespace versat {

// `Finder::Text` of a miss.
inline constexpr const char* kSearchMiss = "$!error!$";

// Comparison modes: 0 and 2 ignore the case of A to Z, 1 and 3 compare bytes as they are.
// 0 and 1 find the text anywhere in a cell; 2 and 3 only at a cell's end (the cell is the
// text or ends with it), which is what "Whole words only" means here.
enum SearchMode : std::int32_t {
  kAnyCase = 0,
  kExactCase = 1,
  kAnyCaseCellEnd = 2,
  kExactCaseCellEnd = 3,
};

// The mode the replace dialog's two check boxes choose.
std::int32_t SearchModeFor(bool case_sensitive, bool whole_words);

// The result of a search.
struct Finder {
  std::int32_t ColBefore = 0;  // column of the hit minus 1
  std::int32_t Row = 0;
  std::string Text = kSearchMiss;  // after a hit: the text last entered in the Find prompt
  std::int32_t Pos = 0;            // position of the hit in the cell, counted from 1
  // Whether it is a hit: a Find text that happens to read "$!error!$" is still found.
  bool found = false;

  int Col() const { return ColBefore + 1; }
};

// Scans the rows from `row` down; in the first row the columns from `col`, in later rows all
// columns; fixed rows and columns are scanned like the others. In the first cell the scan
// begins at byte `first_pos` (counted from 1), so that a repeated replacement can go on
// behind the occurrence it has just handled. An empty text finds nothing.
Finder Search(const Table& table, std::int32_t col, std::int32_t row, std::string_view text,
              std::int32_t mode, std::string_view last_find_text, std::int32_t first_pos = 1);

// The cell's text with the `find_length` bytes at `pos` (from 1) replaced by `with`.
std::string ReplacedText(const std::string& cell, std::int32_t pos, std::size_t find_length,
                         std::string_view with);

}  // namespace versat
