// How a speed button looks: the classic raised or sunken face, the flat face that rises under
// the mouse, the platform style's face when themes are in use, and the glyph and caption.
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "qz/base/environment.h"
#include "qz/base/speed_button.h"

namespace qz {

namespace {

// One-pixel edge: top and left lines in tl, bottom and right lines (with the corners they
// share with the others) in br.
void Edge(Canvas& c, const TRect& r, TColor tl, TColor br) {
  // An empty or inverted rectangle draws nothing; the fills below would otherwise get negative
  // extents.
  if (r.Width() <= 0 || r.Height() <= 0) return;
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = tl;
  c.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1});
  c.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1});
  c.Brush.Color = br;
  c.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  c.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
}

TRect Inset(TRect r, int by) {
  return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

void Fill(Canvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  c.FillRect(r);
}

// The checked pattern of a button held down by its group.
void Dither(Canvas& c, const TRect& r) {
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      // Even coordinate sums take the highlight: (2,2) is highlight, (3,2) face.
      c.SetPixel(x, y, (x + y) % 2 == 0 ? clBtnHighlight : clBtnFace);
    }
  }
}

// A w x h picture of one colour in the glyph's shape, the rest in another.
Bitmap Shape(const Bitmap& glyph, const TRect& part, TColor transparent, TColor ink, TColor& key) {
  // XOR with 0xFFFFFF flips every colour bit, so the key always differs from ink and never erases
  // the shape.
  key = (ColorToRGB(ink) ^ 0xFFFFFF);
  Bitmap b(part.Width(), part.Height());
  const std::uint32_t t = ColorToPixel(transparent);
  for (int y = 0; y < part.Height(); ++y) {
    const std::uint32_t* in = glyph.ScanLine(part.Top + y);
    std::uint32_t* out = b.ScanLine(y);
    for (int x = 0; x < part.Width(); ++x) {
      out[x] = (in[part.Left + x] & 0xFFFFFF) == t ? ColorToPixel(key) : ColorToPixel(ink);
    }
  }
  return b;
}

}  // namespace

void SpeedButton::PaintFace(Canvas& c) {
  TRect r{0, 0, Width(), Height()};
  const bool down = IsDownState();
  if (ThemesEnabled()) {
    PaintThemedFace(c, down);
    r = Inset(r, 2);
  } else if (!flat_) {
    Fill(c, r, color_);
    if (down) {
      Edge(c, r, cl3DDkShadow, clBtnHighlight);
      Edge(c, Inset(r, 1), clBtnShadow, cl3DLight);
    } else {
      Edge(c, r, clBtnHighlight, cl3DDkShadow);
      Edge(c, Inset(r, 1), cl3DLight, clBtnShadow);
    }
    // Two one-pixel edges make a two-pixel border: on a 23x22 button the content rect is {2, 2,
    // 21, 20}.
    r = Inset(r, 2);
  } else {
    // A flat button rises only when enabled with the mouse over it; at design time it always shows
    // its edge.
    const bool raised = FMouseInControl && FState != TButtonState::bsDisabled;
    if (down || raised || HasState(csDesigning)) {
      if (!transparent_) Fill(c, r, color_);
      if (down) {
        Edge(c, r, clBtnShadow, clBtnHighlight);
      } else {
        Edge(c, r, clBtnHighlight, clBtnShadow);
      }
    } else if (!transparent_) {
      Fill(c, r, color_);
    }
    // A flat face has one edge, so the content is inset by 1.
    r = Inset(r, 1);
  }
  // A flat button under the mouse shows its raised edge without the pattern.
  if (FState == TButtonState::bsExclusive && !ThemesEnabled() && (!flat_ || !FMouseInControl)) {
    Dither(c, r);
  }
  // A down face moves glyph and caption one pixel right and down.
  PaintGlyphAndCaption(c, r, down ? 1 : 0);
}

void SpeedButton::PaintThemedFace(Canvas& c, bool down) {
  QWidget* w = Widget();
  if (!transparent_) Fill(c, {0, 0, Width(), Height()}, color_);
  QStyleOption option;
  option.initFrom(w);
  option.rect = QRect(0, 0, Width(), Height());
  // initFrom copies the widget's real hover and focus; the face follows FMouseInControl instead
  // and never shows focus.
  option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
  if (FMouseInControl && FState != TButtonState::bsDisabled)
    option.state |= QStyle::State_MouseOver;
  if (flat_) option.state |= QStyle::State_AutoRaise;
  option.state |= down ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
  // A flat button that is up and not hovered draws no panel, leaving the fill or what lies behind.
  if (!flat_ || down || (option.state & QStyle::State_MouseOver)) {
    w->style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &c.Painter(), w);
  }
}

void SpeedButton::PaintGlyphAndCaption(Canvas& c, TRect r, int offset) {
  const bool disabled = FState == TButtonState::bsDisabled;
  int gw = 0, gh = 0;
  if (!glyph_.Empty() && glyph_.PixelFormat() == TPixelFormat::pf32bit) {
    // The strip is split evenly: 64 pixels wide with NumGlyphs 4 gives 16 per picture. Non-32-bit
    // glyphs are skipped, leaving the caption alone.
    gw = glyph_.Width() / num_glyphs_;
    gh = glyph_.Height();
  }
  const int tw = caption_.isEmpty() ? 0 : c.TextWidth(caption_);
  const int th = caption_.isEmpty() ? 0 : c.TextHeight(caption_);
  const int spacing = gw > 0 && tw > 0 ? 4 : 0;
  // Glyph, spacing and caption are centred as one block: 19 wide content, a 16-pixel glyph and no
  // caption give x = r.Left + 1.
  int x = r.Left + (r.Width() - (gw + spacing + tw)) / 2 + offset;
  if (gw > 0) {
    // The picture index follows the enum order: up 0, disabled 1, down 2, exclusive 3. With
    // NumGlyphs 2 a down button gets index 2, not disabled, so the up picture is drawn.
    const int index = static_cast<int>(FState);
    const int y = r.Top + (r.Height() - gh) / 2 + offset;
    // The transparent colour comes from row gh-1, column 0: the bottom-left pixel.
    const TColor transparent = PixelToColor(glyph_.ScanLine(gh - 1)[0] & 0xFFFFFF);
    if (index < num_glyphs_) {
      c.DrawTransparent(x, y, glyph_, {index * gw, 0, index * gw + gw, gh}, transparent);
    } else if (disabled) {
      // No picture of its own: the up picture's shape, engraved.
      const TRect part{0, 0, gw, gh};
      TColor key = 0;
      const Bitmap light = Shape(glyph_, part, transparent, clBtnHighlight, key);
      // A highlight copy one pixel down-right under a shadow copy gives the engraved look.
      c.DrawTransparent(x + 1, y + 1, light, part, key);
      const Bitmap dark = Shape(glyph_, part, transparent, clBtnShadow, key);
      c.DrawTransparent(x, y, dark, part, key);
    } else {
      c.DrawTransparent(x, y, glyph_, {0, 0, gw, gh}, transparent);
    }
    x += gw + spacing;
  }
  if (tw > 0) {
    const int y = r.Top + (r.Height() - th) / 2 + offset;
    // A clear brush keeps the face behind the text.
    c.Brush.Style = TBrushStyle::bsClear;
    if (disabled) {
      c.Font.Color = clBtnHighlight;
      c.TextOut(x + 1, y + 1, caption_);
      c.Font.Color = clBtnShadow;
    } else {
      c.Font.Color = font_.Color;
    }
    c.TextOut(x, y, caption_);
  }
}

}  // namespace qz
