/*
 * Draws through a QPainter with the classic edge rules: right and bottom edges are exclusive, and
 * lines leave out their end point. Rectangles, frames and one-pixel lines come down to FillSpan,
 * with one-pixel lines walked by Bresenham through SetPixel. Wide lines, ellipses, polygon fills
 * and text go to the painter. MoveTo, LineTo, Polygon and Polyline share the pen position. Colours
 * pass through ToQColor, so system colours resolve through the installed table.
 */
#include "qz/base/canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

#include "qz/base/bitmap.h"

namespace qz {

Canvas::Canvas(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

// An empty or inverted span draws nothing, so (5, 5, 5, 9) is a no-op.
void Canvas::FillSpan(int l, int t, int r, int b, TColor color) {
  if (r > l && b > t) painter_.fillRect(QRect(l, t, r - l, b - t), ToQColor(color));
}

void Canvas::SetPixel(int x, int y, TColor color) {
  FillSpan(x, y, x + 1, y + 1, color);
}

void Canvas::LineTo(int x, int y) {
  const QPoint from = pen_pos_;
  // The pen position moves even when nothing is drawn, so a clear pen still walks the path.
  pen_pos_ = QPoint(x, y);
  if (Pen.Style == TPenStyle::psClear || from == pen_pos_) return;
  if (Pen.Width > 1) {
    QPen pen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(from, pen_pos_);
    return;
  }
  // Bresenham, stopping one step short of the end point.
  int x0 = from.x(), y0 = from.y();
  // dy is kept negative so err = dx + dy weighs both axes; from (0, 0) to (3, 1) the loop sets (0,
  // 0), (1, 0), (2, 1) and stops on (3, 1) unset.
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    SetPixel(x0, y0, Pen.Color);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::Rectangle(int l, int t, int r, int b) {
  const bool pen = Pen.Style != TPenStyle::psClear;
  if (Brush.Style == TBrushStyle::bsSolid) {
    if (pen) {
      FillSpan(l, t, r, b, Brush.Color);
    } else {
      // Without a pen, (0, 0, 10, 10) fills only columns and rows 0 to 8.
      FillSpan(l, t, r - 1, b - 1, Brush.Color);
    }
  }
  if (!pen) return;
  // A pen of width 0 still draws one pixel; wider pens grow inward, so width 3 on (0, 0, 10, 10)
  // covers rows 0 to 2 and 7 to 9.
  const int w = std::max(1, Pen.Width);
  FillSpan(l, t, r, t + w, Pen.Color);
  FillSpan(l, b - w, r, b, Pen.Color);
  FillSpan(l, t, l + w, b, Pen.Color);
  FillSpan(r - w, t, r, b, Pen.Color);
}

void Canvas::FillRect(const TRect& r) {
  if (Brush.Style == TBrushStyle::bsSolid) FillSpan(r.Left, r.Top, r.Right, r.Bottom, Brush.Color);
}

void Canvas::FrameRect(const TRect& r) {
  FillSpan(r.Left, r.Top, r.Right, r.Top + 1, Brush.Color);
  FillSpan(r.Left, r.Bottom - 1, r.Right, r.Bottom, Brush.Color);
  FillSpan(r.Left, r.Top, r.Left + 1, r.Bottom, Brush.Color);
  FillSpan(r.Right - 1, r.Top, r.Right, r.Bottom, Brush.Color);
}

void Canvas::Ellipse(int l, int t, int r, int b) {
  painter_.save();
  // Width 0 is QPainter's one-pixel cosmetic pen, used for pens of width 1 or less.
  painter_.setPen(Pen.Style == TPenStyle::psClear
                      ? QPen(Qt::NoPen)
                      : QPen(ToQColor(Pen.Color), Pen.Width > 1 ? Pen.Width : 0));
  painter_.setBrush(Brush.Style == TBrushStyle::bsClear ? QBrush(Qt::NoBrush)
                                                        : QBrush(ToQColor(Brush.Color)));
  // One smaller in each size so the shape keeps within l..r - 1 and t..b - 1.
  painter_.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
  painter_.restore();
}

void Canvas::Polygon(std::span<const QPoint> points) {
  if (points.empty()) return;
  if (Brush.Style == TBrushStyle::bsSolid) {
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(Brush.Color));
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    painter_.restore();
  }
  if (Pen.Style == TPenStyle::psClear) return;
  // Closed outline: every edge left out its end point, which the next edge starts on.
  MoveTo(points.back().x(), points.back().y());
  for (const QPoint& p : points) LineTo(p.x(), p.y());
}

void Canvas::Polyline(std::span<const QPoint> points) {
  if (points.empty()) return;
  MoveTo(points[0].x(), points[0].y());
  for (const QPoint& p : points.subspan(1)) LineTo(p.x(), p.y());
}

void Canvas::TextOut(int x, int y, const QString& text) {
  const QFontMetrics fm(Font.Font);
  painter_.save();
  painter_.translate(x, y);
  // Orientation is counter-clockwise in tenths, QPainter turns clockwise on a y-down surface in
  // degrees: 900 becomes rotate(-90).
  if (Font.Orientation != 0) painter_.rotate(-Font.Orientation / 10.0);
  if (Brush.Style == TBrushStyle::bsSolid) {
    painter_.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), ToQColor(Brush.Color));
  }
  painter_.setFont(Font.Font);
  painter_.setPen(ToQColor(Font.Color));
  // drawText takes a baseline; lowering it by the ascent puts the text's top at y.
  painter_.drawText(QPoint(0, fm.ascent()), text);
  painter_.restore();
}

int Canvas::TextWidth(const QString& text) const {
  return QFontMetrics(Font.Font).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString& text) const {
  (void)text;  // one line is as high as the font, whatever its characters
  return QFontMetrics(Font.Font).height();
}

int Canvas::DrawText(const QString& text, TRect& r, unsigned flags) {
  // DT_CENTER wins over DT_RIGHT and DT_VCENTER over DT_BOTTOM; with neither, the text goes left
  // and top.
  int qt = (flags & DT_CENTER)  ? Qt::AlignHCenter
           : (flags & DT_RIGHT) ? Qt::AlignRight
                                : Qt::AlignLeft;
  qt |= (flags & DT_VCENTER)  ? Qt::AlignVCenter
        : (flags & DT_BOTTOM) ? Qt::AlignBottom
                              : Qt::AlignTop;
  if (flags & DT_WORDBREAK) qt |= Qt::TextWordWrap;
  if (flags & DT_SINGLELINE) qt |= Qt::TextSingleLine;
  if (flags & DT_EXPANDTABS) qt |= Qt::TextExpandTabs;
  if (!(flags & DT_NOPREFIX)) qt |= Qt::TextShowMnemonic;
  const QFontMetrics fm(Font.Font);
  QString shown = text;
  // Eliding is skipped when measuring, so DT_CALCRECT gets the full text's size.
  if ((flags & DT_END_ELLIPSIS) && !(flags & DT_CALCRECT)) {
    shown = fm.elidedText(text, Qt::ElideRight, r.Width(), qt);
  }
  if (flags & DT_CALCRECT) {
    // Only wrapped text is bounded in width; alignment bits are masked so the box starts at
    // r.Left, r.Top: a 40 by 13 text in r at (10, 20) sets Right 50, Bottom 33.
    const int width = (flags & DT_WORDBREAK) ? r.Width() : 0x3FFFFFFF;
    const QRect b =
        fm.boundingRect(QRect(r.Left, r.Top, width, 0x3FFFFFFF),
                        qt & ~Qt::AlignVertical_Mask & ~Qt::AlignHorizontal_Mask, shown);
    r.Right = r.Left + b.width();
    r.Bottom = r.Top + b.height();
    return b.height();
  }
  painter_.save();
  if (!(flags & DT_NOCLIP)) painter_.setClipRect(r.ToQRect(), Qt::IntersectClip);
  painter_.setFont(Font.Font);
  painter_.setPen(ToQColor(Font.Color));
  QRect used;
  painter_.drawText(r.ToQRect(), qt, shown, &used);
  painter_.restore();
  return used.height();
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  painter_.drawImage(x, y, bitmap.ToImage());
}

void Canvas::DrawTransparent(int x, int y, const Bitmap& bitmap, const TRect& src,
                             TColor transparent) {
  if (bitmap.PixelFormat() != TPixelFormat::pf32bit) return;
  const std::uint32_t key = ColorToPixel(transparent);
  // src is clipped to the bitmap: (-5, 0, 20, 10) on a 16 by 8 bitmap reads (0, 0, 16, 8), still
  // placed at (x, y).
  const TRect r{std::max(src.Left, 0), std::max(src.Top, 0), std::min(src.Right, bitmap.Width()),
                std::min(src.Bottom, bitmap.Height())};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  QImage part(r.Width(), r.Height(), QImage::Format_ARGB32);
  for (int row = r.Top; row < r.Bottom; ++row) {
    const std::uint32_t* in = bitmap.ScanLine(row);
    auto* out = reinterpret_cast<QRgb*>(part.scanLine(row - r.Top));
    for (int col = r.Left; col < r.Right; ++col) {
      // The top byte is masked off, so a pixel matching the key becomes fully transparent and any
      // other fully opaque.
      const std::uint32_t p = in[col] & 0xFFFFFF;
      out[col - r.Left] = p == key ? 0u : (0xFF000000u | p);
    }
  }
  painter_.drawImage(x, y, part);
}

void Canvas::FillRgn(const QRegion& region, TColor color) {
  for (const QRect& r : region) painter_.fillRect(r, ToQColor(color));
}

void Canvas::FrameRgn(const QRegion& region, TColor color, int w, int h) {
  // inner keeps the points still inside after shifting w each way across and h each way down; a 10
  // by 10 square with w = h = 1 leaves an 8 by 8 inner square at (1, 1), so the border is a
  // one-pixel ring.
  const QRegion inner = region.intersected(region.translated(w, 0))
                            .intersected(region.translated(-w, 0))
                            .intersected(region.translated(0, h))
                            .intersected(region.translated(0, -h));
  FillRgn(region.subtracted(inner), color);
}

}  // namespace qz
