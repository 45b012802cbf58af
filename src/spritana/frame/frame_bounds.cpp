#include "spritana/frame/frame_bounds.h"

#include <algorithm>

namespace spritana {

FrameBounds FindFrameBounds(const FramePicture& frame) {
  const std::int64_t w = frame.width, h = frame.height;
  std::int64_t first_column = w, last_column = -1, first_row = -1, last_row = -1;
  for (std::uint32_t m = 0; m < frame.height; ++m) {
    const std::uint8_t* row = frame.TopRow(m);
    std::int64_t first = -1, last = -1;
    for (std::int64_t x = 0; x < w; ++x) {
      if (row[x] == kTransparentIndex) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    if (first_row < 0) first_row = m;
    last_row = m;
    first_column = std::min(first_column, first);
    last_column = std::max(last_column, last);
  }
  if (first_row < 0) return {-1, h, w + 1, h};
  return {first_column - 1, first_row, last_column + 1, last_row + 1};
}

}  // namespace spritana
