// Drawing the way window-message code expects it, over a QPainter: no antialiasing, lines
// that leave out their end point, rectangles whose right and bottom edges are exclusive, solid
// and clear pens and brushes, text with the classic alignment flags and rotated fonts.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <span>

#include "qz/base/colors.h"

namespace qz {

class Bitmap;

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  bool operator==(const TRect&) const = default;
};

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  QFont Font;
  TColor Color = clWindowText;
  // Counter-clockwise, in tenths of a degree.
  int Orientation = 0;
};

// Flags of DrawText.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class Canvas {
 public:
  // Draws through painter, which stays open for the canvas's life.
  explicit Canvas(QPainter& painter);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  QPoint PenPos() const { return pen_pos_; }
  void MoveTo(int x, int y) { pen_pos_ = QPoint(x, y); }
  // From the pen position to (x, y) without that end point; the pen position moves there.
  void LineTo(int x, int y);
  // Filled with the brush and outlined with the pen inside (l, t)..(r - 1, b - 1). Without a
  // pen the fill leaves out the last column and row as well, as a pen-less rectangle does on
  // the desktop.
  void Rectangle(int l, int t, int r, int b);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // The rectangle in the brush colour, the pen untouched.
  void FillRect(const TRect& r);
  // A one-pixel border inside r in the brush colour.
  void FrameRect(const TRect& r);
  void Ellipse(int l, int t, int r, int b);
  // Filled with the brush (alternate rule) and outlined with the pen.
  void Polygon(std::span<const QPoint> points);
  // Lines through the points, the last point left out.
  void Polyline(std::span<const QPoint> points);
  void SetPixel(int x, int y, TColor color);

  // Text with its top-left corner at (x, y), turned about that corner by Font.Orientation; a
  // solid brush fills the text's box behind it.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  // Text in r by DT_ flags. With DT_CALCRECT nothing is drawn and r gets the text's size
  // (Right and Bottom move). Returns the text's height.
  int DrawText(const QString& text, TRect& r, unsigned flags);

  void Draw(int x, int y, const Bitmap& bitmap);
  // The part src of bitmap at (x, y), leaving out every pixel of the colour transparent.
  void DrawTransparent(int x, int y, const Bitmap& bitmap, const TRect& src, TColor transparent);
  void FillRgn(const QRegion& region, TColor color);
  // A border w wide and h high along the inside of region's edges.
  void FrameRgn(const QRegion& region, TColor color, int w, int h);

  // The painter underneath, for drawing that only the platform style knows (themed faces).
  QPainter& Painter() { return painter_; }

 private:
  void FillSpan(int l, int t, int r, int b, TColor color);

  QPainter& painter_;
  QPoint pen_pos_;
};

}  // namespace qz
