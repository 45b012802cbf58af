#include "spritana/frame/frame_bounds.h"

#include <algorithm>
#include <cstring>

namespace spritana {

namespace {

// The first column that is not transparent, or w; eight columns at a time across the wide
// transparent stretches around a figure.
std::int64_t FirstVisible(const std::uint8_t* row, std::int64_t w) {
  std::int64_t x = 0;
  for (; x + 8 <= w; x += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, row + x, 8);
    if (eight != 0) break;
  }
  while (x < w && row[x] == kTransparentIndex) ++x;
  return x;
}

}  // namespace

FrameBounds FindFrameBounds(const FramePicture& frame) {
  const std::int64_t w = frame.width, h = frame.height;
  std::int64_t first_column = w, last_column = -1, first_row = -1, last_row = -1;
  for (std::uint32_t m = 0; m < frame.height; ++m) {
    const std::uint8_t* row = frame.TopRow(m);
    const std::int64_t first = FirstVisible(row, w);
    if (first == w) continue;
    std::int64_t last = w - 1;
    while (row[last] == kTransparentIndex) --last;
    if (first_row < 0) first_row = m;
    last_row = m;
    first_column = std::min(first_column, first);
    last_column = std::max(last_column, last);
  }
  if (first_row < 0) return {-1, h, w + 1, h};
  return {first_column - 1, first_row, last_column + 1, last_row + 1};
}

}  // namespace spritana
