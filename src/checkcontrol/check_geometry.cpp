/*
 * Turns a check item's style, measured lines, text angle and alignments into pixel positions for
 * its field and turned text. ComputeGeometry runs the steps in order: rotation, field size,
 * unrotated block, its turned bounding box, the anchor of the block's top-left corner inside that
 * box, then the layout of field and box. Line positions and the outline quad all start at text
 * origin plus anchor.
 */
#include "checkcontrol/check_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace checkcontrol {

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// Tenths of a degree: 2700 becomes -900, and -1800 becomes 1800.
int NormaliseTextAngle(int angle) {
  while (angle > 1800) angle -= 3600;
  while (angle < -1799) angle += 3600;
  return angle;
}

Rotation RotationOf(int text_angle) {
  const double theta = text_angle * std::numbers::pi / 1800.0;
  Rotation r{std::cos(theta), std::sin(theta)};
  // Exact quarter turns: keep the sign tests and roundings free of 1e-16 noise.
  if (std::fabs(r.c) < 1e-12) r.c = 0;
  if (std::fabs(r.s) < 1e-12) r.s = 0;
  return r;
}

Pt CheckFieldSize(TZuCheckControlStyle style, bool has_image_list, int image_w, int image_h) {
  switch (style) {
    case TZuCheckControlStyle::zuccsStyle1:
    case TZuCheckControlStyle::zuccsStyle2:
      return {20, 20};
    case TZuCheckControlStyle::zuccsStyle1Small:
    case TZuCheckControlStyle::zuccsStyle3:
      return {16, 16};
    case TZuCheckControlStyle::zuccsBitmap:
      return has_image_list ? Pt{image_w, image_h} : Pt{20, 20};
  }
  return {20, 20};
}

Pt TextBlockSize(const LineSizes& lines) {
  Pt b;
  for (int w : lines.widths) b.x = std::max(b.x, w);
  for (int h : lines.heights) b.y += h;
  return b;
}

// At 900 (c 0, s 1) a 100 by 20 block gives a 20 by 100 box.
Pt RotatedBox(Pt block, Rotation r) {
  return {RoundEven(std::fabs(block.x * r.c) + std::fabs(block.y * r.s)),
          RoundEven(std::fabs(block.x * r.s) + std::fabs(block.y * r.c))};
}

Pt RotationAnchor(Pt block, Pt box, Rotation r) {
  const double tw = block.x;
  // The angle's quadrant decides where the block's top-left corner sits; at 300 (c 0.866, s 0.5) a
  // 100-wide block puts it at (0, 50).
  if (r.s >= 0 && r.c >= 0) return {0, RoundEven(tw * r.s)};
  if (r.s >= 0) return {-RoundEven(tw * r.c), box.y};
  if (r.c >= 0) return {RoundEven(box.x - tw * r.c), 0};
  return {box.x, RoundEven(tw * r.s + box.y)};
}

Pt LineOffset(const LineSizes& lines, int n, TZuCheckControlTextHAlign align, Rotation r) {
  if (n < 0 || n >= static_cast<int>(lines.widths.size())) return {};
  int a = 0;
  for (int i = 0; i < n; ++i) a += lines.heights[i];
  const int tw = TextBlockSize(lines).x;
  int b = 0;
  if (align == TZuCheckControlTextHAlign::zuccthaRight) b = tw - lines.widths[n];
  if (align == TZuCheckControlTextHAlign::zuccthaCenter) b = (tw - lines.widths[n]) / 2;
  return {RoundEven(b * r.c + a * r.s), RoundEven(a * r.c - b * r.s)};
}

Layout LayoutOf(TZuCheckControlTextHAlign field_h, TZuCheckControlTextVAlign field_v, Pt f, Pt box,
                int g) {
  using H = TZuCheckControlTextHAlign;
  using V = TZuCheckControlTextVAlign;
  Layout l;
  // Side by side: field 16 by 16, box 100 by 20, gap 4, Left and Center gives content 120 by 20,
  // field at (0, 2), text at (20, 0).
  if (field_h != H::zuccthaCenter) {
    l.content = {f.x + g + box.x, std::max(f.y, box.y)};
    int fy = 0;
    int ty = 0;
    if (field_v == V::zucctvaBottom) {
      fy = std::max(0, box.y - f.y);
      ty = std::max(0, f.y - box.y);
    } else if (field_v == V::zucctvaCenter) {
      fy = std::max(0, (box.y - f.y) / 2);
      ty = std::max(0, (f.y - box.y) / 2);
    }
    if (field_h == H::zuccthaLeft) {
      l.field_origin = {0, fy};
      l.text_origin = {f.x + g, ty};
    } else {
      l.field_origin = {box.x + g, fy};
      l.text_origin = {0, ty};
    }
    return l;
  }
  // Stacked: the narrower of field and box is centred across.
  l.content = {std::max(f.x, box.x), f.y + g + box.y};
  const int fx = std::max(0, (box.x - f.x) / 2);
  const int tx = std::max(0, (f.x - box.x) / 2);
  if (field_v == V::zucctvaBottom) {
    l.field_origin = {fx, box.y + g};
    l.text_origin = {tx, 0};
  } else {  // Top, and Center laid out as Top
    l.field_origin = {fx, 0};
    l.text_origin = {tx, f.y + g};
  }
  return l;
}

std::array<Pt, 4> TextQuad(Pt p0, Pt block, Rotation r) {
  // Corners run top-left, top-right, bottom-right, bottom-left; each edge is rounded on its own.
  const Pt p1{p0.x + RoundEven(block.x * r.c), p0.y - RoundEven(block.x * r.s)};
  const Pt down{RoundEven(block.y * r.s), RoundEven(block.y * r.c)};
  return {p0, p1, Pt{p1.x + down.x, p1.y + down.y}, Pt{p0.x + down.x, p0.y + down.y}};
}

Geometry ComputeGeometry(const GeometryInput& in) {
  Geometry g;
  g.rotation = RotationOf(in.text_angle);
  g.field_size = CheckFieldSize(in.style, in.has_image_list, in.image_w, in.image_h);
  g.block = TextBlockSize(in.lines);
  g.box = RotatedBox(g.block, g.rotation);
  g.anchor = RotationAnchor(g.block, g.box, g.rotation);
  g.layout = LayoutOf(in.field_h, in.field_v, g.field_size, g.box, in.gap);
  const Pt t = g.layout.text_origin;
  for (int n = 0; n < static_cast<int>(in.lines.widths.size()); ++n) {
    const Pt d = LineOffset(in.lines, n, in.text_align, g.rotation);
    g.line_positions.push_back({t.x + g.anchor.x + d.x, t.y + g.anchor.y + d.y});
  }
  g.quad = TextQuad({t.x + g.anchor.x, t.y + g.anchor.y}, g.block, g.rotation);
  return g;
}

}  // namespace checkcontrol
