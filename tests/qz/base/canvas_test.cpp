/*
 * Tests that Canvas draws on a QPainter with exclusive right and bottom edges, and tests system
 * colour lookup, region frames, rotated and aligned text, and the row layout of Bitmap. Each test
 * draws on a Sheet, which is a white QImage, and reads pixels back as TColor values. A wrong byte
 * order or an edge pixel one too far therefore shows up directly.
 */
#include "qz/base/canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "qz/base/bitmap.h"
#include "qz/base/colors.h"

namespace qz {
namespace {

// A white image with a canvas on it; Px tells a pixel's colour back as a TColor.
struct Sheet {
  // RGB32 keeps an opaque alpha byte, which Px masks off before turning the pixel into a TColor.
  QImage image{24, 24, QImage::Format_RGB32};
  Sheet() { image.fill(Qt::white); }
  void Draw(const std::function<void(Canvas&)>& draw) {
    QPainter p(&image);
    // The painter and canvas live only for the call, so painting has ended when Draw returns and
    // the image can be read.
    Canvas c(p);
    draw(c);
  }
  TColor Px(int x, int y) const { return PixelToColor(image.pixel(x, y) & 0xFFFFFF); }
  // The pixels that are not white.
  std::vector<QPoint> Inked() const {
    std::vector<QPoint> out;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (Px(x, y) != clWhite) out.emplace_back(x, y);
      }
    }
    return out;
  }
};

TEST(QzCanvas, LinesLeaveOutTheirEndPoint) {
  struct Case {
    QPoint from, to;
    std::vector<QPoint> want;
  };
  // The end point is never inked, whatever the direction. From (3,6) to (3,2) the line inks y 6
  // down to 3, and a line to its own start inks nothing. The pen position still moves to the end
  // point.
  const Case cases[] = {
      {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{3, 6}, {3, 2}, {{3, 3}, {3, 4}, {3, 5}, {3, 6}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{4, 4}, {4, 4}, {}},
  };
  for (const Case& k : cases) {
    Sheet s;
    s.Draw([&](Canvas& c) {
      c.Pen.Color = clBlack;
      c.MoveTo(k.from.x(), k.from.y());
      c.LineTo(k.to.x(), k.to.y());
      EXPECT_EQ(c.PenPos(), k.to);
    });
    auto got = s.Inked();
    // Sorting by row, then by column, keeps the comparison independent of the order in which
    // pixels were found.
    std::sort(got.begin(), got.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    EXPECT_EQ(got, k.want) << k.from.x() << "," << k.from.y() << " to " << k.to.x() << ","
                           << k.to.y();
  }
}

TEST(QzCanvas, RectanglesStopBeforeTheirRightAndBottomEdges) {
  struct Case {
    const char* name;
    TPenStyle pen;
    TBrushStyle brush;
    TColor edge, inside, last_inner;  // at (1,1), (2,2) and (3,2)
  };
  const Case cases[] = {
      {"pen and brush", TPenStyle::psSolid, TBrushStyle::bsSolid, clBlack, clRed, clRed},
      {"clear brush", TPenStyle::psSolid, TBrushStyle::bsClear, clBlack, clWhite, clWhite},
      // Without a pen the fill covers one column and row less.
      {"clear pen", TPenStyle::psClear, TBrushStyle::bsSolid, clRed, clRed, clRed},
  };
  for (const Case& k : cases) {
    Sheet s;
    s.Draw([&](Canvas& c) {
      c.Pen.Style = k.pen;
      c.Brush.Style = k.brush;
      c.Brush.Color = clRed;
      // Rectangle(1,1,5,4) covers columns 1 to 4 and rows 1 to 3. The pen outlines them, so (4,3)
      // is the outline's bottom-right corner, while (5,2) and (2,4) lie just outside.
      c.Rectangle(1, 1, 5, 4);
    });
    EXPECT_EQ(s.Px(1, 1), k.edge) << k.name;
    EXPECT_EQ(s.Px(2, 2), k.inside) << k.name;
    EXPECT_EQ(s.Px(3, 2), k.last_inner) << k.name;
    EXPECT_EQ(s.Px(5, 2), clWhite) << k.name;
    EXPECT_EQ(s.Px(2, 4), clWhite) << k.name;
    EXPECT_EQ(s.Px(4, 3), k.pen == TPenStyle::psClear ? clWhite : clBlack) << k.name;
  }
}

TEST(QzCanvas, FillAndFrameUseTheBrush) {
  Sheet s;
  s.Draw([](Canvas& c) {
    c.Brush.Color = clBlue;
    // FillRect {2,2,4,4} fills only columns and rows 2 and 3, so (4,3) stays white. FrameRect
    // {6,6,10,9} draws a one-pixel border in the brush colour on columns 6 to 9 and rows 6 to 8,
    // leaving (7,7) inside white.
    c.FillRect({2, 2, 4, 4});
    c.Brush.Color = clLime;
    c.FrameRect({6, 6, 10, 9});
  });
  EXPECT_EQ(s.Px(3, 3), clBlue);
  EXPECT_EQ(s.Px(4, 3), clWhite);
  EXPECT_EQ(s.Px(6, 6), clLime);
  EXPECT_EQ(s.Px(9, 8), clLime);
  EXPECT_EQ(s.Px(7, 7), clWhite);
  EXPECT_EQ(s.Px(10, 8), clWhite);
}

TEST(QzCanvas, EllipseFitsInsideItsExclusiveRectangle) {
  Sheet s;
  s.Draw([](Canvas& c) {
    c.Brush.Color = clRed;
    // With the default black pen the outline lies within columns and rows 0 to 8. The corner (0,0)
    // falls outside the curve, and row 9 and column 9 must stay blank.
    c.Ellipse(0, 0, 9, 9);
  });
  EXPECT_EQ(s.Px(4, 4), clRed);
  EXPECT_EQ(s.Px(4, 0), clBlack);
  EXPECT_EQ(s.Px(8, 4), clBlack);
  EXPECT_EQ(s.Px(0, 0), clWhite);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s.Px(9, i), clWhite) << i;
    EXPECT_EQ(s.Px(i, 9), clWhite) << i;
  }
}

TEST(QzCanvas, SystemColoursResolveThroughTheInstalledTable) {
  struct Table : SystemColorTable {
    // Only the button face index gets a colour; every other index reads 0.
    TColor SysColor(int index) const override { return index == COLOR_BTNFACE ? 0x123456 : 0; }
  } table;
  InstallSystemColors(&table);
  Sheet s;
  s.Draw([](Canvas& c) {
    c.Brush.Color = clBtnFace;
    c.FillRect({0, 0, 2, 2});
  });
  // Pixels already drawn keep the table's colour after uninstalling. ColorToRGB then resolves the
  // system colour through whatever table SystemColors gives, and clDefault comes back unchanged.
  InstallSystemColors(nullptr);
  EXPECT_EQ(s.Px(1, 1), 0x123456);
  EXPECT_EQ(ColorToRGB(clBtnFace), SystemColors().SysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clDefault), clDefault);
}

TEST(QzCanvas, RegionsFillAndFrameInside) {
  Sheet s;
  // QRegion(2,2,6,6) spans x and y from 2 to 7. A frame width of 1 and height of 2 paint one
  // column at x 2 and at x 7, and two-row bands at y 2 to 3 and y 6 to 7. That leaves (3,4)
  // unpainted inside and (8,5) outside.
  s.Draw([](Canvas& c) { c.FrameRgn(QRegion(2, 2, 6, 6), clRed, 1, 2); });
  EXPECT_EQ(s.Px(2, 5), clRed);
  EXPECT_EQ(s.Px(3, 3), clRed);  // two rows high at the top
  EXPECT_EQ(s.Px(3, 4), clWhite);
  EXPECT_EQ(s.Px(7, 5), clRed);
  EXPECT_EQ(s.Px(8, 5), clWhite);
}

TEST(QzCanvas, RotatedTextRunsAlongItsAngle) {
  for (int angle : {0, 900}) {
    Sheet s;
    // The text needs more room than the 24x24 sheet, and a width of 60 stays below the start value
    // of 99 used in the min search.
    s.image = QImage(60, 60, QImage::Format_RGB32);
    s.image.fill(Qt::white);
    s.Draw([&](Canvas& c) {
      c.Brush.Style = TBrushStyle::bsClear;
      c.Font.Color = clBlack;
      // Only the shape of the inked box is checked. At 0 it is wider than tall; at 900 it is
      // taller than wide and reaches no lower than the origin row.
      c.Font.Orientation = angle;
      c.TextOut(20, 50, "MMMM");
    });
    const auto inked = s.Inked();
    ASSERT_FALSE(inked.empty()) << angle;
    int minx = 99, maxx = -1, miny = 99, maxy = -1;
    for (QPoint p : inked) {
      minx = std::min(minx, p.x());
      maxx = std::max(maxx, p.x());
      miny = std::min(miny, p.y());
      maxy = std::max(maxy, p.y());
    }
    if (angle == 0) {
      EXPECT_GT(maxx - minx, maxy - miny);
    } else {
      // Turned counter-clockwise: the text climbs from its origin.
      EXPECT_GT(maxy - miny, maxx - minx);
      EXPECT_LE(maxy, 50);
    }
  }
}

TEST(QzCanvas, DrawTextAlignsAndMeasures) {
  Sheet s;
  s.image = QImage(80, 30, QImage::Format_RGB32);
  s.image.fill(Qt::white);
  int width = 0;
  TRect calc{0, 0, 0, 0};
  s.Draw([&](Canvas& c) {
    width = c.TextWidth("Ab");
    // DT_CALCRECT only measures into calc. Had it drawn, ink would appear near x 0 and fail the
    // right-alignment check below.
    c.DrawText("Ab", calc, DT_CALCRECT | DT_SINGLELINE);
    TRect r{0, 0, 80, 30};
    c.DrawText("Ab", r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  });
  EXPECT_EQ(calc.Width(), width);
  EXPECT_GT(calc.Height(), 0);
  // Right-aligned in an 80-wide rectangle, the ink starts no further left than 80 minus the text
  // width, with one pixel of slack.
  for (QPoint p : s.Inked()) EXPECT_GE(p.x(), 80 - width - 1);
}

TEST(QzBitmap, RowsLieBottomUpWithBlueInTheLowByte) {
  Bitmap b(3, 4);
  // Rows lie bottom-up in memory: each row starts one row's width (3 words) before the row above
  // it, so row 3 starts 9 words before row 0.
  EXPECT_EQ(b.ScanLine(1), b.ScanLine(0) - 3);
  EXPECT_EQ(b.ScanLine(3), b.ScanLine(0) - 9);
  b.Paint([](Canvas& c) {
    c.Brush.Color = clBlue;
    c.FillRect({0, 0, 3, 1});
    c.Pen.Color = clRed;
    c.MoveTo(0, 3);
    c.LineTo(2, 3);
  });
  // Row 0 is the top row, which is filled blue, and blue lands in the low byte. ColorToPixel
  // reverses TColor's byte order, so 0x332211 becomes 0x112233.
  EXPECT_EQ(b.ScanLine(0)[2] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(b.ScanLine(3)[1] & 0xFFFFFF, 0xFF0000u);
  // The red line from (0,3) to (2,3) leaves out its end pixel, which keeps its initial zero.
  EXPECT_EQ(b.ScanLine(3)[2] & 0xFFFFFF, 0u);
  EXPECT_EQ(ColorToPixel(0x332211), 0x112233u);
  const QImage top_down = b.ToImage();
  EXPECT_EQ(top_down.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
  Sheet s;
  // Drawn at (5,5), the bitmap's (1,3) lands on the sheet at (6,8), a pixel the red line covered.
  s.Draw([&](Canvas& c) { c.Draw(5, 5, b); });
  EXPECT_EQ(s.Px(5, 5), clBlue);
  EXPECT_EQ(s.Px(6, 8), clRed);
}

}  // namespace
}  // namespace qz
