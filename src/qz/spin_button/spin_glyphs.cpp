#include "qz/spin_button/spin_glyphs.h"

namespace qz {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Row r of the triangle (0 = its tip) covers the columns 3 - r .. 3 + r.
Bitmap Arrow(bool up) {
  Bitmap b(7, 6);
  for (int y = 0; y < 6; ++y) {
    const int r = up ? y - 1 : 4 - y;
    for (int x = 0; x < 7; ++x) {
      const bool ink = r >= 0 && r <= 3 && x >= 3 - r && x <= 3 + r;
      b.ScanLine(y)[x] = ink ? kBlack : kWhite;
    }
  }
  return b;
}

}  // namespace

const Bitmap& QzUpGlyph() {
  static const Bitmap glyph = Arrow(true);
  return glyph;
}

const Bitmap& QzDownGlyph() {
  static const Bitmap glyph = Arrow(false);
  return glyph;
}

}  // namespace qz
