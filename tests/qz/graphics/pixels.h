// Bitmaps written and read as rows of pixel values, top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "qz/base/bitmap.h"

namespace qz::test {

using Rows = std::vector<std::vector<std::uint32_t>>;

inline Bitmap FromRows(const Rows& rows) {
  Bitmap b(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) b.ScanLine(y)[x] = rows[y][x];
  }
  return b;
}

inline Rows ToRows(const Bitmap& b) {
  Rows rows(b.Height(), std::vector<std::uint32_t>(b.Width()));
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) rows[y][x] = b.ScanLine(y)[x];
  }
  return rows;
}

}  // namespace qz::test
