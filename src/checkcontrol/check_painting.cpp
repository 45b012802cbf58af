// How a check item draws itself: background, text lines, focus frame and check field.
#include <QPoint>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "checkcontrol/check_colors.h"
#include "checkcontrol/check_control.h"
#include "qz/base/canvas.h"
#include "qz/base/window_region.h"

namespace checkcontrol {
namespace {

using qz::Canvas;
using qz::TColor;

// base fills the field and mark draws the check; lit and shade come from base, mid_lit and
// mid_shade from a mix of mark and base, all set in DrawCheckField.
struct FieldColors {
  TColor base, mark, lit, shade, mid_lit, mid_shade;
};

// Filled without outline: the pen is off while the polygon is drawn.
void FillPolygon(Canvas& c, std::initializer_list<QPoint> pts, TColor color) {
  const std::vector<QPoint> v(pts);
  c.Brush = {color, qz::TBrushStyle::bsSolid};
  c.Pen.Style = qz::TPenStyle::psClear;
  c.Polygon(v);
  // Set back to solid, not to whatever style the pen had before.
  c.Pen.Style = qz::TPenStyle::psSolid;
}

// Brush and pen stay as set for later drawing on the canvas.
void OutlinedPolygon(Canvas& c, const std::vector<QPoint>& v, TColor fill, TColor pen) {
  c.Brush = {fill, qz::TBrushStyle::bsSolid};
  c.Pen = {pen, 1, qz::TPenStyle::psSolid};
  c.Polygon(v);
}

void Line(Canvas& c, std::initializer_list<QPoint> pts) {
  // Needs at least one point: the first only moves the pen, each later one draws a segment to it.
  auto it = pts.begin();
  c.MoveTo(it->x(), it->y());
  for (++it; it != pts.end(); ++it) c.LineTo(it->x(), it->y());
}

void Rect(Canvas& c, int l, int t, int r, int b, TColor fill, TColor pen) {
  c.Brush = {fill, qz::TBrushStyle::bsSolid};
  c.Pen = {pen, 1, qz::TPenStyle::psSolid};
  c.Rectangle(l, t, r, b);
}

void Oval(Canvas& c, int l, int t, int r, int b, TColor fill, TColor pen) {
  c.Brush = {fill, qz::TBrushStyle::bsSolid};
  c.Pen = {pen, 1, qz::TPenStyle::psSolid};
  c.Ellipse(l, t, r, b);
}

// With S 20, t is 6, q (the radio octagon's corner cut) 5, e (half the radio dot) 3, and the
// centre X+10, Y+10.
void DrawStyle1(Canvas& c, bool radio, bool checked, int X, int Y, int S, const FieldColors& k) {
  const int t = S / 3;
  const int q = S / 4;
  const int e = S / 6;
  const int cx = X + S / 2;
  const int cy = Y + S / 2;
  if (!radio) {
    // Inner square, then a two-pixel bevel: lit on the left and top, shade on the bottom and
    // right.
    Rect(c, X + 2, Y + 2, X + S - 2, Y + S - 2, k.base, k.base);
    c.Pen = {k.lit, 1, qz::TPenStyle::psSolid};
    Line(c, {{X, Y + S - 1}, {X, Y}, {X + S - 1, Y}});
    Line(c, {{X + 1, Y + S - 2}, {X + 1, Y + 1}, {X + S - 2, Y + 1}});
    c.Pen = {k.shade, 1, qz::TPenStyle::psSolid};
    Line(c, {{X, Y + S - 1}, {X + S - 1, Y + S - 1}, {X + S - 1, Y}});
    Line(c, {{X + 1, Y + S - 2}, {X + S - 2, Y + S - 2}, {X + S - 2, Y + 1}});
    if (!checked) return;
    const int w = S / 8;
    // Each diagonal first gets two strokes shifted by one pixel in a mid colour picked against the
    // mark's darkness, then a mark stroke spanning both; width S/8 is 2 for 20 and 16.
    c.Pen = {IsDark(k.mark) ? k.mid_lit : k.mid_shade, w, qz::TPenStyle::psSolid};
    Line(c, {{X + t - 1, Y + t - 1}, {X + S - t - 1, Y + S - t - 1}});
    Line(c, {{X + t - 1, Y + S - t - 1}, {X + S - t - 1, Y + t - 1}});
    Line(c, {{X + t + 1, Y + t + 1}, {X + S - t + 1, Y + S - t + 1}});
    Line(c, {{X + t + 1, Y + S - t + 1}, {X + S - t + 1, Y + t + 1}});
    c.Pen = {k.mark, w, qz::TPenStyle::psSolid};
    Line(c, {{X + t - 1, Y + t - 1}, {X + S - t + 1, Y + S - t + 1}});
    Line(c, {{X + t - 1, Y + S - t + 1}, {X + S - t + 1, Y + t - 1}});
    c.Pen.Width = 1;
    return;
  }
  // Radio: an octagon inset by 2 in base colour, then the bands around it, lit on the upper-left
  // half and shade on the lower-right.
  FillPolygon(c,
              {{X + 2, Y + q + 2},
               {X + q + 2, Y + 2},
               {X + S - q - 2, Y + 2},
               {X + S - 2, Y + q + 2},
               {X + S - 2, Y + S - q - 2},
               {X + S - q - 2, Y + S - 2},
               {X + q + 2, Y + S - 2},
               {X + 2, Y + S - q - 2}},
              k.base);
  FillPolygon(c,
              {{X + 2, Y + S - q - 2},
               {X + 2, Y + q + 2},
               {X + q + 2, Y + 2},
               {X + S - q - 2, Y + 2},
               {X + S - 2, Y + q + 2},
               {X + S, Y + q},
               {X + S - q, Y},
               {X + q, Y},
               {X, Y + q},
               {X, Y + S - q}},
              k.lit);
  FillPolygon(c,
              {{X + S - 2, Y + q + 2},
               {X + S - 2, Y + S - q - 2},
               {X + S - q - 2, Y + S - 2},
               {X + q + 2, Y + S - 2},
               {X + 2, Y + S - q - 2},
               {X, Y + S - q},
               {X + q, Y + S},
               {X + S - q, Y + S},
               {X + S, Y + S - q},
               {X + S, Y + q}},
              k.shade);
  if (!checked) return;
  // Checked radio: a square dot of side 2e with a two-pixel bevel, lit upper-left and shade
  // lower-right.
  FillPolygon(c,
              {{cx - e, cy + e},
               {cx - e, cy - e},
               {cx + e, cy - e},
               {cx + e + 2, cy - e - 2},
               {cx - e - 2, cy - e - 2},
               {cx - e - 2, cy + e + 2}},
              k.lit);
  FillPolygon(c,
              {{cx - e, cy + e},
               {cx + e, cy + e},
               {cx + e, cy - e},
               {cx + e + 2, cy - e - 2},
               {cx + e + 2, cy + e + 2},
               {cx - e - 2, cy + e + 2}},
              k.shade);
  c.Brush = {k.mark, qz::TBrushStyle::bsSolid};
  c.Pen.Style = qz::TPenStyle::psClear;
  c.Rectangle(cx - e, cy - e, cx + e, cy + e);
  c.Pen.Style = qz::TPenStyle::psSolid;
}

// Ten points 36 degrees apart on an ellipse scaled by the diagonal d of W by H: d/3 on one axis,
// d/5 - k on the narrow one. The check lens is turned 45 degrees; with W and H 20 its first point
// is (cx+6, cy-6), the radio's (cx+9, cy).
std::vector<QPoint> Lens(bool radio, int cx, int cy, int W, int H, int k, QPoint shift) {
  const double d = std::sqrt(double(W) * W + double(H) * H);
  std::vector<QPoint> pts;
  for (int i = 0; i < 10; ++i) {
    const double phi = i * M_PI / 5;
    const int a = RoundEven(std::cos(phi) * d / 3);
    const int b = RoundEven(std::sin(phi) * (d / 5 - k));
    QPoint p = radio ? QPoint(cx + a, cy + b)
                     : QPoint(cx + RoundEven((a + b) / M_SQRT2), cy + RoundEven((b - a) / M_SQRT2));
    pts.push_back(p + shift);
  }
  return pts;
}

void DrawStyle2(Canvas& c, bool radio, bool checked, int cx, int cy, int W, int H,
                const FieldColors& k) {
  auto fill = [&c](const std::vector<QPoint>& v, TColor color) {
    c.Brush = {color, qz::TBrushStyle::bsSolid};
    c.Pen.Style = qz::TPenStyle::psClear;
    c.Polygon(v);
    c.Pen.Style = qz::TPenStyle::psSolid;
  };
  // Shade rim, base shrunk by 2, a lit lens shrunk by 4 and shifted up (and left for a check),
  // then base unshifted over it, leaving a lit crescent on the upper edge.
  fill(Lens(radio, cx, cy, W, H, 0, {}), k.shade);
  fill(Lens(radio, cx, cy, W, H, 2, {}), k.base);
  fill(Lens(radio, cx, cy, W, H, 4, radio ? QPoint(0, -1) : QPoint(-1, -1)), k.lit);
  fill(Lens(radio, cx, cy, W, H, 4, {}), k.base);
  c.Brush.Style = qz::TBrushStyle::bsClear;
  c.Pen = {qz::clBlack, 1, qz::TPenStyle::psSolid};
  c.Polygon(Lens(radio, cx, cy, W, H, 0, {}));
  c.Brush.Style = qz::TBrushStyle::bsSolid;
  if (!checked) return;
  // The tick uses fixed pixel offsets and does not scale with W and H.
  OutlinedPolygon(c, {{cx - 5, cy - 5}, {cx, cy}, {cx + 5, cy - 9}, {cx + 1, cy + 7}}, k.mark,
                  IsDark(k.mark) ? k.mid_lit : qz::clBlack);
}

// An X whose arms reach t from the centre; a sets arm thickness. With centre (0, 0), t 6, a 2 the
// first points are (-4,-6), (0,-2), (4,-6).
std::vector<QPoint> Cross(int cx, int cy, int t, int a) {
  return {{cx - t + a, cy - t}, {cx, cy - a},         {cx + t - a, cy - t}, {cx + t, cy - t + a},
          {cx + a, cy},         {cx + t, cy + t - a}, {cx + t - a, cy + t}, {cx, cy + a},
          {cx - t + a, cy + t}, {cx - t, cy + t - a}, {cx - a, cy},         {cx - t, cy - t + a}};
}

void DrawStyle3(Canvas& c, bool radio, bool checked, int X, int Y, int S, TColor color,
                const FieldColors& k) {
  const int t = S / 3;
  const int cx = X + S / 2;
  const int cy = Y + S / 2;
  // A dark base takes a lit outer border, a light base a shaded one, so the edge contrasts with
  // the fill.
  const bool dark = IsDark(k.base);
  if (!radio) {
    Rect(c, X, Y, X + S, Y + S, k.base, dark ? k.lit : k.shade);
    if (!checked) {
      // Unchecked: the inner square shows the control's own background colour.
      Rect(c, X + 2, Y + 2, X + S - 2, Y + S - 2, color, dark ? k.shade : k.lit);
      return;
    }
    if (dark) {
      Rect(c, X + 2, Y + 2, X + S - 2, Y + S - 2, k.mid_shade, k.shade);
    } else {
      Rect(c, X + 2, Y + 2, X + S - 2, Y + S - 2, k.mid_lit, k.lit);
    }
    // Thick cross (a 2) in the mark colour, then a thin one (a 1) over it as a highlight or shadow
    // line.
    OutlinedPolygon(c, Cross(cx, cy, t, 2), k.mark, IsDark(k.mark) ? k.mid_lit : k.mid_shade);
    if (dark) {
      OutlinedPolygon(c, Cross(cx, cy, t, 1), k.lit, k.shade);
    } else {
      OutlinedPolygon(c, Cross(cx, cy, t, 1), k.shade, k.lit);
    }
    return;
  }
  // Radio: concentric ovals inset by 1, 3, 4 and 5 pixels; the last two are the dot and its ring.
  Oval(c, X + 1, Y + 1, X + S - 1, Y + S - 1, k.base, dark ? k.lit : k.shade);
  if (!checked) {
    Oval(c, X + 3, Y + 3, X + S - 3, Y + S - 3, color, dark ? k.shade : k.lit);
    return;
  }
  if (dark) {
    Oval(c, X + 3, Y + 3, X + S - 3, Y + S - 3, k.mid_shade, k.shade);
  } else {
    Oval(c, X + 3, Y + 3, X + S - 3, Y + S - 3, k.mid_lit, k.lit);
  }
  Oval(c, X + 4, Y + 4, X + S - 4, Y + S - 4, dark ? k.lit : k.shade, k.mark);
  Oval(c, X + 5, Y + 5, X + S - 5, Y + S - 5, k.mark, dark ? k.lit : k.shade);
}

}  // namespace

// Fills the widget with the background, writes each line at its computed position, then the focus
// frame, and the check field last, on top.
void TZuCheckControl::Paint(Canvas& canvas) {
  const QWidget* w = Widget();
  if (!w) return;
  const Geometry g = CurrentGeometry();
  canvas.Brush = {color_, qz::TBrushStyle::bsSolid};
  canvas.FillRect({0, 0, w->width(), w->height()});
  // The background pushed towards white and towards black, used for the 3D text.
  const TColor light = MixColorsPercent(color_, qz::clWhite, 100, 30);
  const TColor dark = MixColorsPercent(color_, qz::clBlack, 100, 30);
  canvas.Brush.Style = qz::TBrushStyle::bsClear;
  const TColor face = Enabled() ? font_color_ : MixColorsPercent(font_color_, color_, 100, 50);
  canvas.Font.Font = font_;
  // Turned text reads far better smoothed.
  canvas.Font.Font.setStyleStrategy(QFont::PreferAntialias);
  // The same tenths of a degree that produced the geometry, so each line turns to match its
  // position.
  canvas.Font.Orientation = text_angle_;
  // Stops at whichever runs out first, lines or positions.
  for (int n = 0; n < lines_.size() && n < static_cast<int>(g.line_positions.size()); ++n) {
    const int x = g.line_positions[n].x;
    const int y = g.line_positions[n].y;
    const QString& line = lines_[n];
    auto out = [&](int dx, int dy, TColor color) {
      canvas.Font.Color = color;
      canvas.TextOut(x + dx, y + dy, line);
    };
    // Up puts a dark copy down-right and a light one up-left; Down swaps them. The face is always
    // written last.
    if (text_3d_ == TZuCheckControlText3DStyle::iscct3dsUp) {
      out(1, 1, dark);
      out(-1, -1, light);
    } else if (text_3d_ == TZuCheckControlText3DStyle::iscct3dsDown) {
      out(1, 1, light);
      out(-1, -1, dark);
      out(0, 0, dark);
    }
    out(0, 0, face);
  }
  canvas.Brush.Style = qz::TBrushStyle::bsSolid;
  if (show_focus_ && Focused() && Enabled()) DrawFocusFrame(canvas, g);
  DrawCheckField(canvas, g);
}

void TZuCheckControl::DrawFocusFrame(Canvas& canvas, const Geometry& g) {
  const Rotation r = g.rotation;
  // Moves the anchor 2 pixels along the turned x and y directions and shrinks the block by 4; at
  // angle 0 that is +2, +2 and width and height minus 4.
  const Pt anchor{g.anchor.x + RoundEven(2 * r.c + 2 * r.s),
                  g.anchor.y + RoundEven(2 * r.c - 2 * r.s)};
  const Pt block{g.block.x - 4, g.block.y - 4};
  const Pt t = g.layout.text_origin;
  const auto quad = TextQuad({t.x + anchor.x, t.y + anchor.y}, block, r);
  std::vector<QPoint> pts;
  for (const Pt& p : quad) pts.emplace_back(p.x, p.y);
  canvas.FrameRgn(qz::PolygonRegion(pts), MixColorsPercent(color_, qz::clBlack, 100, 30), 1, 1);
}

void TZuCheckControl::DrawCheckField(Canvas& canvas, const Geometry& g) {
  const int X = g.layout.field_origin.x;
  const int Y = g.layout.field_origin.y;
  const bool enabled = Enabled();
  if (style_ == TZuCheckControlStyle::zuccsBitmap) {
    const CheckImageList* list = image_list_.data();
    if (!list || list->Count() < 4) return;
    // Images 0 and 1 are enabled unchecked and checked, 2 and 3 the disabled pair; with no list or
    // fewer than four images no field is drawn.
    const int index = (enabled ? 0 : 2) + (checked_ ? 1 : 0);
    canvas.Draw(X, Y, list->Image(index));
    return;
  }
  FieldColors k;
  // Disabled fields blend the background into both field colours.
  k.base =
      enabled ? qz::ColorToRGB(field_color1_) : MixColorsPercent(color_, field_color1_, 100, 30);
  k.mark =
      enabled ? qz::ColorToRGB(field_color2_) : MixColorsPercent(color_, field_color2_, 100, 30);
  k.lit = MixColorsPercent(k.base, qz::clWhite, 100, 30);
  k.shade = MixColorsPercent(k.base, qz::clBlack, 100, 30);
  const TColor mid = MixColorsPercent(k.mark, k.base, 100, 50);
  k.mid_lit = MixColorsPercent(mid, qz::clWhite, 100, 50);
  k.mid_shade = MixColorsPercent(mid, qz::clBlack, 100, 30);
  const bool radio = control_type_ == TZuCheckControlType::zucctSelect;
  // Styles 1 and 3 take a square of side field_size.x; style 2 gets the centre and both sides.
  const int S = g.field_size.x;
  switch (style_) {
    case TZuCheckControlStyle::zuccsStyle1:
    case TZuCheckControlStyle::zuccsStyle1Small:
      DrawStyle1(canvas, radio, checked_, X, Y, S, k);
      break;
    case TZuCheckControlStyle::zuccsStyle2:
      DrawStyle2(canvas, radio, checked_, X + g.field_size.x / 2, Y + g.field_size.y / 2,
                 g.field_size.x, g.field_size.y, k);
      break;
    case TZuCheckControlStyle::zuccsStyle3:
      DrawStyle3(canvas, radio, checked_, X, Y, S, qz::ColorToRGB(color_), k);
      break;
    case TZuCheckControlStyle::zuccsBitmap:
      break;
  }
}

}  // namespace checkcontrol
