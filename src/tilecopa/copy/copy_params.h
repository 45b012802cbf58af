// The rectangle and Levels of one copy, read from the command line and checked against the
// sizes of the two maps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tilecopa {

struct CopyParams {
  std::int64_t sx = 0, sy = 0;  // first column and row in the source
  std::int64_t tx = 0, ty = 0;  // first column and row in the target
  std::int64_t dx = 0, dy = 0;  // columns and rows to copy
  bool allColumns = false;      // DX given as 0
  bool allRows = false;         // DY given as 0
  int sl = 0, tl = 0;           // Levels: 0 ground, 1 underground
};

// A Level argument: a first character "0" is the ground Level, any other text the
// underground Level.
int LevelArgument(const std::string& text);

// Reads SX SY TX TY DX DY (argv[4] .. argv[9]) and normalises them: negative starts become 0,
// a negative size 1, a size of 0 the source's N with the all-columns (all-rows) flag. Nothing
// when the rectangle does not fit both maps.
std::optional<CopyParams> NormaliseParams(const std::vector<std::string>& args, int sl, int tl,
                                          std::int64_t source_n, std::int64_t target_n);

}  // namespace tilecopa
