/*
 * Holds an edit control's frame look: a style that loads four colours from kStyleColors,
 * per-colour overrides, and two switches. Each setter that changes what is drawn calls OnChange.
 * PaintFrame draws only when enabled_ is set and either themes are off or enabled_on_xp_ is set.
 * Flat and relief styles get a two-ring line frame, curves gets gradient rings, and bright gets
 * two rectangles in mixed colours. Setting a style or a colour turns enabled_ back on.
 */
#include "qz/painters/edit_painter.h"

#include "qz/base/environment.h"
#include "qz/graphics/color_math.h"
#include "qz/graphics/gradient.h"

namespace qz {

namespace {

// Color1..Color4 of each look, in the order of TQzEditPaintStyle.
constexpr std::array<std::array<TColor, 4>, 4> kStyleColors = {{
    {clBtnShadow, clWindow, clWindow, clBtnShadow},
    {clBtnShadow, clBtnFace, cl3DLight, clWindow},
    {clBtnShadow, clBtnFace, clWindow, clBtnShadow},
    {clWindow, clBtnFace, clWindow, clBtnFace},
}};

}  // namespace

TQzEditPainter::TQzEditPainter() {
  // The field starts as another look, so that the setter loads the flat colours.
  SetPaintStyle(TQzEditPaintStyle::QzepsFlat);
}

void TQzEditPainter::SetPaintStyle(TQzEditPaintStyle value) {
  if (value == paint_style_) return;
  paint_style_ = value;
  // Loading a style overwrites any colours set earlier with SetColor.
  colors_ = kStyleColors[static_cast<std::size_t>(value)];
  enabled_ = true;
  Changed();
}

void TQzEditPainter::SetColor(int index, TColor value) {
  // index 0..3 selects Color1..Color4, and nothing here checks its range.
  TColor& c = colors_[static_cast<std::size_t>(index)];
  if (c == value) return;
  c = value;
  enabled_ = true;
  Changed();
}

void TQzEditPainter::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Changed();
}

void TQzEditPainter::SetEnabledOnXP(bool value) {
  if (value == enabled_on_xp_) return;
  enabled_on_xp_ = value;
  // Only with themes on does this switch change what is drawn.
  if (ThemesEnabled() && enabled_) Changed();
}

void TQzEditPainter::Changed() {
  if (OnChange) OnChange(this);
}

// Copies the state and the OnChange handler without calling any handler on dest.
void TQzEditPainter::AssignTo(TQzEditPainter& dest) const {
  dest.OnChange = OnChange;
  dest.paint_style_ = paint_style_;
  dest.colors_ = colors_;
  dest.enabled_ = enabled_;
  dest.enabled_on_xp_ = enabled_on_xp_;
}

bool TQzEditPainter::CanPaint() const {
  return enabled_ && (enabled_on_xp_ || !ThemesEnabled());
}

void TQzEditPainter::PaintFrame(Canvas& canvas, const TRect& r) const {
  if (!CanPaint()) return;
  switch (paint_style_) {
    case TQzEditPaintStyle::QzepsFlat:
    case TQzEditPaintStyle::QzepsRelief:
      PaintLines(canvas, r);
      break;
    case TQzEditPaintStyle::QzepsCurves:
      PaintCurves(canvas, r);
      break;
    case TQzEditPaintStyle::QzepsBright:
      PaintBright(canvas, r);
      break;
  }
}

void TQzEditPainter::PaintLines(Canvas& c, const TRect& r) const {
  const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  // The outer ring has Color1 down the left and across the top, and Color4 down the right and back
  // along the bottom. The inner ring uses Color2 and Color3 the same way.
  c.Pen.Color = colors_[0];
  c.MoveTo(l, b - 2);
  c.LineTo(l, t);
  c.LineTo(rt - 1, t);
  c.Pen.Color = colors_[3];
  c.LineTo(rt - 1, b - 1);
  c.LineTo(l - 1, b - 1);
  // When r is 2 px or less in either direction, no inner line fits, so only the outer ring is
  // drawn.
  if (b - t <= 2 || rt - l <= 2) return;
  c.Pen.Color = colors_[1];
  c.MoveTo(l + 1, b - 3);
  c.LineTo(l + 1, t + 1);
  c.LineTo(rt - 2, t + 1);
  c.Pen.Color = colors_[2];
  c.LineTo(rt - 2, b - 2);
  c.LineTo(l, b - 2);
}

void TQzEditPainter::PaintCurves(Canvas& c, const TRect& r) const {
  const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  // Halving rounds toward zero, as C++ division does.
  const int mx = (l + rt) / 2, my = (t + b) / 2;
  const TColor c1 = colors_[0], c2 = colors_[1], c3 = colors_[2], c4 = colors_[3];
  // The outer ring runs from Color1 at the corners to Color2 at the middle of each side, the
  // inner ring from Color3 to Color4.
  FillGradientH(c, {l, t, mx, t + 1}, c1, c2);
  FillGradientH(c, {mx, t, rt, t + 1}, c2, c1);
  FillGradientH(c, {l, b - 1, mx, b}, c1, c2);
  FillGradientH(c, {mx, b - 1, rt, b}, c2, c1);
  FillGradientV(c, {l, t, l + 1, my}, c1, c2);
  FillGradientV(c, {l, my, l + 1, b}, c2, c1);
  FillGradientV(c, {rt - 1, t, rt, my}, c1, c2);
  FillGradientV(c, {rt - 1, my, rt, b}, c2, c1);
  FillGradientH(c, {l + 1, t + 1, mx, t + 2}, c3, c4);
  FillGradientH(c, {mx, t + 1, rt - 1, t + 2}, c4, c3);
  FillGradientH(c, {l + 1, b - 2, mx, b - 1}, c3, c4);
  FillGradientH(c, {mx, b - 2, rt - 1, b - 1}, c4, c3);
  FillGradientV(c, {l + 1, t + 1, l + 2, my}, c3, c4);
  FillGradientV(c, {l + 1, my, l + 2, b - 1}, c4, c3);
  FillGradientV(c, {rt - 2, t + 1, rt - 1, my}, c3, c4);
  FillGradientV(c, {rt - 2, my, rt - 1, b - 1}, c4, c3);
}

void TQzEditPainter::PaintBright(Canvas& c, const TRect& r) const {
  c.Brush.Style = TBrushStyle::bsClear;
  // The outer rectangle uses Color3 and Color4 mixed evenly, and the inner one uses Color1 and
  // Color2 mixed evenly. The clear brush leaves the inside unfilled.
  c.Pen.Color = MixColors(colors_[2], colors_[3], 128);
  c.Rectangle(r);
  c.Pen.Color = MixColors(colors_[0], colors_[1], 128);
  c.Rectangle(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
}

}  // namespace qz
