/*
 * Builds the tool bar and menu pictures from letter tables. RowsOf picks a glyph's sixteen rows,
 * PixelOf turns each letter into a pixel value through kInks, and ToolGlyphBitmap fills a bitmap
 * row by row. ToolGlyphIcon starts from that same bitmap and makes every pixel of the left-out
 * colour fully transparent, so a speed button and a menu item show the same drawing.
 */
#include "cartivo/window/tool_glyphs.h"

#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>

namespace cartivo {
namespace {

using Rows = std::array<const char*, kToolGlyphSide>;

// One letter a pixel; '.' is left out. The colours are pixel values (red in the third byte).
// Lines inside a picture (a label's writing, a road's marking, a door's panels) are left out
// rather than drawn, so that a disabled button's one-colour shape still shows them.
struct Ink {
  char letter;
  // Stored as is into the bitmap; the icon conversion looks only at its low 24 bits.
  std::uint32_t pixel;
};
// Searched in order by PixelOf, and letters are case-sensitive: 'G' and 'g', 'n' and 'N' are
// different inks.
constexpr Ink kInks[] = {
    {'k', 0x000000},  // outline
    {'w', 0xFFFFFF},  // label of a disk
    {'s', 0xB8B8B8},  // shutter of a disk
    {'o', 0xC89628},  // back of a folder
    {'y', 0xFFE070},  // front of a folder, door knob
    {'b', 0x203C90},  // disk
    {'r', 0xD02818},  // pen
    {'p', 0xF0C890},  // pen's sharpened wood
    {'G', 0x58C038},  // ground level
    {'g', 0x2C7818},  // ground level's edge
    {'n', 0xA86C34},  // underground level
    {'N', 0x5C3414},  // underground level's edge
    {'a', 0x686868},  // road
    {'e', 0xB06828},  // door
    {'A', 0x18A018},  // arrow
    {'u', 0x2860D0},  // arrow turning back
};

// Each table must hold kToolGlyphSide strings of kToolGlyphSide characters, because
// ToolGlyphBitmap reads rows[y][x] for every x and y below 16 without checking lengths. Each table
// ends with a row of '.', which puts the left-out colour in the bottom-left corner.
constexpr Rows kOpen = {
    "................",  //
    "................",  //
    "..kkkk..........",  //
    ".kooook.........",  //
    ".kooooookkkkkk..",  //
    ".kooooooooooook.",  //
    ".kooooooooooook.",  //
    ".kooookkkkkkkkkk",  //
    ".koookyyyyyyyyyk",  //
    ".kookyyyyyyyyyk.",  //
    ".kokyyyyyyyyyk..",  //
    ".kkyyyyyyyyyk...",  //
    ".kkkkkkkkkkk....",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr Rows kSave = {
    "................",  //
    ".kkkkkkkkkkkkk..",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kbkw......wkbk.",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kbkw......wkbk.",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kbbkkkkkkkkbbk.",  //
    ".kbbbbbbbbbbbbk.",  //
    ".kbbsssssssssbk.",  //
    ".kbbssss..sssbk.",  //
    ".kbbssss..sssbk.",  //
    ".kbbsssssssssbk.",  //
    ".kkkkkkkkkkkkkk.",  //
    "................",  //
};

constexpr Rows kSaveAs = {
    ".............kk.",  //
    "............krrk",  //
    "...........krrk.",  //
    "..........krrk..",  //
    "kkkkkkkkkkrrk...",  //
    "kbkwwwwwkrrk....",  //
    "kbkw...krrk.....",  //
    "kbkwwwwkppk.....",  //
    "kbkw...kkk......",  //
    "kbkwwwwwwkbk....",  //
    "kbbkkkkkkbbk....",  //
    "kbbbbbbbbbbk....",  //
    "kbbssssssbbk....",  //
    "kbbss..ssbbk....",  //
    "kkkkkkkkkkkk....",  //
    "................",  //
};

constexpr Rows kUnderground = {
    "....kkkkkkkkkkkk",  //
    "...kGGGGGGGGGGk.",  //
    "..kGGGGGGGGGGk..",  //
    ".kGGGGGGGGGGk...",  //
    "kkkkkkkkkkkk....",  //
    "kggggggggggk....",  //
    "kkkkkkkkkkkk....",  //
    "................",  //
    "....kkkkkkkkkkkk",  //
    "...knnnnnnnnnnk.",  //
    "..knnnnnnnnnnk..",  //
    ".knnnnnnnnnnk...",  //
    "kkkkkkkkkkkk....",  //
    "kNNNNNNNNNNk....",  //
    "kkkkkkkkkkkk....",  //
    "................",  //
};

constexpr Rows kExtendRoads = {
    "......k..k......",  //
    "......kaak......",  //
    ".....kaaaak.....",  //
    ".....ka..ak.....",  //
    ".....ka..ak.....",  //
    "....kaaaaaak....",  //
    "....kaaaaaak....",  //
    "....kaa..aak....",  //
    "...kaaa..aaak...",  //
    "...kaaa..aaak...",  //
    "...kaaaaaaaak...",  //
    "..kaaaaaaaaaak..",  //
    "..kaaaa..aaaak..",  //
    ".kaaaaa..aaaaak.",  //
    ".kaaaaa..aaaaak.",  //
    "................",  //
};

constexpr Rows kConvertEnters = {
    "................",  //
    "........kkkkkkkk",  //
    "........keeeeeek",  //
    "........ke....ek",  //
    ".....A..ke.ee.ek",  //
    ".....AA.ke.ee.ek",  //
    ".....AAAke....ek",  //
    ".AAAAAAAAeeeeeek",  //
    ".AAAAAAAAAyeeeek",  //
    ".AAAAAAAAAeeeeek",  //
    ".AAAAAAAAe....ek",  //
    ".....AAAke.ee.ek",  //
    ".....AA.ke.ee.ek",  //
    ".....A..ke....ek",  //
    "........kkkkkkkk",  //
    "................",  //
};

constexpr Rows kRevert = {
    "................",  //
    "................",  //
    "....u...........",  //
    "...uu...........",  //
    "..uuuuuuuuu.....",  //
    ".uuuuuuuuuuuu...",  //
    "..uuuuuuuuuuuu..",  //
    "...uu......uuu..",  //
    "....u.......uuu.",  //
    "............uuu.",  //
    "............uuu.",  //
    "...........uuu..",  //
    "......uuuuuuuu..",  //
    "......uuuuuuu...",  //
    "................",  //
    "................",  //
};

// Revert breaks out of the switch and shares the final return, so a value outside the enumeration
// also gets the Revert picture and the function always returns a table.
const Rows& RowsOf(ToolGlyph glyph) {
  switch (glyph) {
    case ToolGlyph::Open:
      return kOpen;
    case ToolGlyph::Save:
      return kSave;
    case ToolGlyph::SaveAs:
      return kSaveAs;
    case ToolGlyph::Underground:
      return kUnderground;
    case ToolGlyph::ExtendRoads:
      return kExtendRoads;
    case ToolGlyph::ConvertEnters:
      return kConvertEnters;
    case ToolGlyph::Revert:
      break;
  }
  return kRevert;
}

// A linear search over the sixteen inks, run for each of a glyph's 256 pixels. '.' and any letter
// not in kInks become the left-out colour, so a mistyped letter shows as a hole instead of
// failing.
std::uint32_t PixelOf(char letter) {
  for (const Ink& ink : kInks) {
    if (ink.letter == letter) return ink.pixel;
  }
  return qz::ColorToPixel(kGlyphTransparent);
}

}  // namespace

qz::Bitmap ToolGlyphBitmap(ToolGlyph glyph) {
  qz::Bitmap bitmap(kToolGlyphSide, kToolGlyphSide);
  const Rows& rows = RowsOf(glyph);
  for (int y = 0; y < kToolGlyphSide; ++y) {
    std::uint32_t* line = bitmap.ScanLine(y);
    for (int x = 0; x < kToolGlyphSide; ++x) line[x] = PixelOf(rows[y][x]);
  }
  return bitmap;
}

QIcon ToolGlyphIcon(ToolGlyph glyph) {
  const qz::Bitmap bitmap = ToolGlyphBitmap(glyph);
  // Computed the same way PixelOf fills '.', so the comparison below matches exactly those pixels.
  const std::uint32_t key = qz::ColorToPixel(kGlyphTransparent);
  QImage image(kToolGlyphSide, kToolGlyphSide, QImage::Format_ARGB32);
  for (int y = 0; y < kToolGlyphSide; ++y) {
    const std::uint32_t* in = bitmap.ScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kToolGlyphSide; ++x) {
      // The top byte is dropped before comparing, so only the colour decides. A '.' pixel becomes
      // 0, fully transparent; a 'k' pixel becomes 0xFF000000, opaque black.
      const std::uint32_t p = in[x] & 0xFFFFFF;
      out[x] = p == key ? 0u : 0xFF000000u | p;
    }
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace cartivo
