// The pictures of the tool bar's buttons and of the File menu's items: small pixel tables of our
// own, each with one colour kept for the pixels the picture leaves out.
#pragma once

#include <QIcon>

#include "qz/base/bitmap.h"
#include "qz/base/colors.h"

namespace cartivo {

enum class ToolGlyph { Open, Save, SaveAs, Revert, Underground, ExtendRoads, ConvertEnters };

inline constexpr int kToolGlyphSide = 16;
// The colour of the left-out pixels. Every glyph's bottom-left pixel has it, which is where a
// speed button looks for it.
inline constexpr qz::TColor kGlyphTransparent = 0xFF00FF;

// A kToolGlyphSide x kToolGlyphSide picture for a speed button (one glyph, no disabled one).
qz::Bitmap ToolGlyphBitmap(ToolGlyph glyph);
// The same picture for a menu item, its left-out pixels fully transparent.
QIcon ToolGlyphIcon(ToolGlyph glyph);

}  // namespace cartivo
