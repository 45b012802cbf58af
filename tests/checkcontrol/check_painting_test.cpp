/*
 * Paints items into off-screen images and reads single pixels to check what each field style,
 * picture list and focus frame draws. Painted sets up an item without text on a white control with
 * fixed base and mark colours, and Draw fills the image with magenta first so that any pixel the
 * item leaves unpainted would show. Px reads a pixel back with red in the low byte, matching how
 * the colour constants are written. The colour notes above the case table give the lit, shade and
 * mid tones that the expected pixels use.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>

#include "checkcontrol/check_control.h"
#include "qz/base/canvas.h"

namespace checkcontrol {
namespace {

using S = TZuCheckControlStyle;
using T = TZuCheckControlType;

// An item without text on a white control, field colours fixed, painted to an image.
struct Painted {
  TZuCheckControl item{nullptr, nullptr};
  Painted(S style, T type, bool checked, qz::TColor base, qz::TColor mark) {
    // Null text lines leave the field as the only thing drawn, so the pixel coordinates in the
    // cases address the field.
    item.SetTextLines(nullptr);
    item.SetColor(0xFFFFFF);
    item.SetStyle(style);
    item.SetControlType(type);
    item.SetChecked(checked);
    item.SetCheckFieldColor1(base);
    item.SetCheckFieldColor2(mark);
  }
  QImage Draw() {
    QImage img(item.Widget()->width(), item.Widget()->height(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    qz::Canvas c(p);
    item.Paint(c);
    return img;
  }
};

qz::TColor Px(const QImage& img, int x, int y) {
  const QRgb v = img.pixel(x, y);
  return qRed(v) | (qGreen(v) << 8) | (qBlue(v) << 16);
}

struct PixelCase {
  const char* name;
  S style;
  T type;
  bool checked;
  bool enabled;
  qz::TColor base, mark;
  int x, y;
  qz::TColor expect;
};

// Base $808080: Lit $A6A6A6, Shade $5A5A5A. Mark black: Mid $404040, MidLit $9F9F9F.
// Base $C0C0C0 (not dark): Lit $D2D2D2, Shade $878787.
const PixelCase kCases[] = {
    {"style1 small box lit edge", S::zuccsStyle1Small, T::zucctCheck, false, true, 0x808080, 0, 0,
     5, 0xA6A6A6},
    {"style1 small box shade edge", S::zuccsStyle1Small, T::zucctCheck, false, true, 0x808080, 0,
     15, 5, 0x5A5A5A},
    {"style1 small box face", S::zuccsStyle1Small, T::zucctCheck, false, true, 0x808080, 0, 8, 8,
     0x808080},
    {"style1 small cross in mark", S::zuccsStyle1Small, T::zucctCheck, true, true, 0x808080, 0, 8,
     8, 0x000000},
    {"style1 small disabled face", S::zuccsStyle1Small, T::zucctCheck, false, false, 0x808080, 0, 8,
     8, 0xD9D9D9},
    {"style1 box face", S::zuccsStyle1, T::zucctCheck, false, true, 0x808080, 0, 3, 10, 0x808080},
    {"style1 octagon face", S::zuccsStyle1, T::zucctSelect, false, true, 0x808080, 0, 10, 10,
     0x808080},
    {"style1 octagon upper band", S::zuccsStyle1, T::zucctSelect, false, true, 0x808080, 0, 0, 10,
     0xA6A6A6},
    {"style1 octagon lower band", S::zuccsStyle1, T::zucctSelect, false, true, 0x808080, 0, 19, 10,
     0x5A5A5A},
    {"style1 octagon dot", S::zuccsStyle1, T::zucctSelect, true, true, 0x808080, 0x0000FF, 10, 10,
     0x0000FF},
    {"style1 outside octagon corner", S::zuccsStyle1, T::zucctSelect, false, true, 0x808080, 0, 0,
     0, 0xFFFFFF},
    {"style2 lens face", S::zuccsStyle2, T::zucctSelect, false, true, 0x808080, 0, 10, 10,
     0x808080},
    {"style2 lens lower shade", S::zuccsStyle2, T::zucctSelect, false, true, 0x808080, 0, 10, 14,
     0x5A5A5A},
    {"style2 level lens leaves the top free", S::zuccsStyle2, T::zucctSelect, false, true, 0x808080,
     0, 10, 1, 0xFFFFFF},
    {"style2 tick", S::zuccsStyle2, T::zucctSelect, true, true, 0x808080, 0x0000FF, 10, 12,
     0x0000FF},
    {"style2 tilted tick", S::zuccsStyle2, T::zucctCheck, true, true, 0x808080, 0x0000FF, 10, 12,
     0x0000FF},
    {"style3 box outline", S::zuccsStyle3, T::zucctCheck, false, true, 0xC0C0C0, 0, 0, 0, 0x878787},
    {"style3 box face", S::zuccsStyle3, T::zucctCheck, false, true, 0xC0C0C0, 0, 1, 1, 0xC0C0C0},
    {"style3 inner outline", S::zuccsStyle3, T::zucctCheck, false, true, 0xC0C0C0, 0, 2, 2,
     0xD2D2D2},
    {"style3 inner in control colour", S::zuccsStyle3, T::zucctCheck, false, true, 0xC0C0C0, 0, 8,
     8, 0xFFFFFF},
    {"style3 ellipse centre", S::zuccsStyle3, T::zucctSelect, false, true, 0xC0C0C0, 0, 8, 8,
     0xFFFFFF},
    {"style3 ellipse face", S::zuccsStyle3, T::zucctSelect, false, true, 0xC0C0C0, 0, 8, 2,
     0xC0C0C0},
    {"style3 ellipse dot", S::zuccsStyle3, T::zucctSelect, true, true, 0xC0C0C0, 0x0000FF, 8, 8,
     0x0000FF},
};

// Each case names one pixel and the colour expected there. For example, the disabled small box
// shows 0xD9D9D9 at its centre instead of the 0x808080 base.
TEST(CheckPainting, FieldStylesPaintTheirColoursAtKnownPixels) {
  for (const PixelCase& c : kCases) {
    Painted p(c.style, c.type, c.checked, c.base, c.mark);
    p.item.SetEnabled(c.enabled);
    const QImage img = p.Draw();
    EXPECT_EQ(Px(img, c.x, c.y), c.expect) << c.name;
  }
}

// Picture i is an 8 by 8 square filled with colours[i], so the colour read back tells which index
// was drawn.
std::unique_ptr<CheckImageList> Pictures(int count) {
  auto list = std::make_unique<CheckImageList>(8, 8);
  const qz::TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  for (int i = 0; i < count; ++i) {
    qz::Bitmap b(8, 8);
    b.Paint([&](qz::Canvas& c) {
      c.Brush.Color = colours[i];
      c.FillRect({0, 0, 8, 8});
    });
    list->Add(std::move(b));
  }
  return list;
}

// The picture index follows unchecked enabled, checked enabled, unchecked disabled and checked
// disabled, as 0 to 3.
TEST(CheckPainting, ImageListStylePicksThePictureByStateAndEnabled) {
  const struct {
    bool checked, enabled;
    qz::TColor expect;
  } cases[] = {{false, true, 0x0000FF},
               {true, true, 0x00FF00},
               {false, false, 0xFF0000},
               {true, false, 0x00FFFF}};
  for (const auto& c : cases) {
    auto list = Pictures(4);
    Painted p(S::zuccsBitmap, T::zucctCheck, c.checked, 0, 0);
    p.item.SetImageList(list.get());
    p.item.SetEnabled(c.enabled);
    EXPECT_EQ(Px(p.Draw(), 3, 3), c.expect);
  }
}

// With fewer than four pictures no field is drawn and 3,3 shows the white control colour. Once the
// list is destroyed, ImageList reads null, so the item learns that its list is gone.
TEST(CheckPainting, ImageListWithTooFewPicturesOrFreedShowsNoField) {
  auto three = Pictures(3);
  Painted p(S::zuccsBitmap, T::zucctCheck, true, 0, 0);
  p.item.SetImageList(three.get());
  EXPECT_EQ(Px(p.Draw(), 3, 3), 0xFFFFFF);
  auto four = Pictures(4);
  p.item.SetImageList(four.get());
  four.reset();
  EXPECT_EQ(p.item.ImageList(), nullptr);
  EXPECT_EQ(Px(p.Draw(), 3, 3), 0xFFFFFF);
}

}  // namespace
}  // namespace checkcontrol

namespace checkcontrol {
namespace {

// Blank lines carry no ink, so only the frame marks the text block.
TEST(CheckPainting, FocusFrameFollowsTheTurnedTextBlockTwoPixelsInside) {
  QWidget parent;
  parent.resize(200, 200);
  TZuCheckControl item(nullptr, &parent);
  // Spaces only: the text has no ink, so any non-white pixel inside the box must be the frame.
  item.SetText("            \n    ");
  item.SetColor(0xFFFFFF);
  item.SetTextAngle(900);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  item.Widget()->setFocus();
  ASSERT_TRUE(item.Focused());
  const Geometry g = item.CurrentGeometry();
  ASSERT_GT(g.box.y, g.box.x);  // turned: tall and narrow
  QImage img(item.Widget()->width(), item.Widget()->height(), QImage::Format_RGB32);
  {
    QPainter p(&img);
    qz::Canvas c(p);
    item.Paint(c);
  }
  const Pt t = g.layout.text_origin;
  // This value equals white moved 30 percent toward black under the mixing rule tested in
  // check_geometry_test.
  const qz::TColor frame = 0xB3B3B3;
  // The frame runs 2 pixels inside the box on its left and top edges. The pixel 1 in from the edge
  // and the box centre stay white.
  EXPECT_EQ(Px(img, t.x + 2, t.y + g.box.y / 2), frame);
  EXPECT_EQ(Px(img, t.x + g.box.x / 2, t.y + 2), frame);
  EXPECT_EQ(Px(img, t.x + 1, t.y + g.box.y / 2), 0xFFFFFF);
  EXPECT_EQ(Px(img, t.x + g.box.x / 2, t.y + g.box.y / 2), 0xFFFFFF);

  item.SetShowFocus(false);
  QImage plain(img.size(), QImage::Format_RGB32);
  {
    QPainter p(&plain);
    qz::Canvas c(p);
    item.Paint(c);
  }
  // With show focus off, the same pixel is white, so the frame depends on that flag and not only
  // on focus.
  EXPECT_EQ(Px(plain, t.x + 2, t.y + g.box.y / 2), 0xFFFFFF);
}

}  // namespace
}  // namespace checkcontrol
