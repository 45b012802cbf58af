/*
 * Builds the three 13 x 13 menu glyphs from rows of letters, each on its first call, then kept in
 * a function-local static. Every caller therefore gets the same Bitmap object, which DrawChecks
 * relies on when it compares glyph addresses. Each cell goes through PixelOf, which gives any
 * letter it does not know the corner value.
 */
#include "qz/menus/menu_glyphs.h"

#include <array>

namespace qz {

namespace {

// Pixel values by letter: '.' the corner (transparent for the radio pictures), 'w' white,
// 'l' light grey, 's' grey, 'k' black.
std::uint32_t PixelOf(char c) {
  switch (c) {
    case 'w':
      return 0xFFFFFF;
    case 'l':
      return 0xE0E0E0;
    case 's':
      return 0x808080;
    case 'k':
      return 0x000000;
    default:
      return 0xFF00FF;
  }
}

// Reads exactly 13 characters from each of the 13 rows, so every row string must be at least 13
// long.
Bitmap FromRows(const std::array<const char*, 13>& rows) {
  Bitmap b(13, 13);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 13; ++x) b.ScanLine(y)[x] = PixelOf(rows[y][x]);
  }
  return b;
}

}  // namespace

const Bitmap& MenuCheckGlyph() {
  static const Bitmap glyph = FromRows({
      "sssssssssssss",
      "swwwwwwwwwwws",
      "swwwwwwwwwwws",
      "swwwwwwwwkwws",
      "swwwwwwwkkwws",
      "swkwwwwkkkwws",
      "swkkwwkkkwwws",
      "swkkkkkkwwwws",
      "swwkkkkwwwwws",
      "swwwkkwwwwwws",
      "swwwwwwwwwwws",
      "swwwwwwwwwwws",
      "sssssssssssss",
  });
  return glyph;
}

const Bitmap& MenuRadioGlyph() {
  static const Bitmap glyph = FromRows({
      "....sssss....",
      "..sslllllss..",
      ".sllllllllls.",
      ".slwwwwwwwls.",
      "slwwwwwwwwwls",
      "slwwwwwwwwwls",
      "slwwwwwwwwwls",
      "slwwwwwwwwwls",
      "slwwwwwwwwwls",
      ".slwwwwwwwls.",
      ".sllllllllls.",
      "..sslllllss..",
      "....sssss....",
  });
  return glyph;
}

const Bitmap& MenuRadioCheckedGlyph() {
  static const Bitmap glyph = FromRows({
      "....sssss....",
      "..sslllllss..",
      ".sllllllllls.",
      ".slwwwwwwwls.",
      "slwwwkkkwwwls",
      "slwwkkkkkwwls",
      "slwwkkkkkwwls",
      "slwwkkkkkwwls",
      "slwwwkkkwwwls",
      ".slwwwwwwwls.",
      ".sllllllllls.",
      "..sslllllss..",
      "....sssss....",
  });
  return glyph;
}

}  // namespace qz
