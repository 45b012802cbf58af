/*
 * Checks the pure helpers behind the check control: rounding, angle normalising, per-line offsets,
 * field and text placement for each alignment pair, turned text boxes, field size by style, and
 * per-channel colour mixing and distance. Every case holds exact numbers, so each table also works
 * as a traced example of the arithmetic that painting and masking rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "checkcontrol/check_colors.h"
#include "checkcontrol/check_geometry.h"

namespace checkcontrol {
namespace {

using H = TZuCheckControlTextHAlign;
using V = TZuCheckControlTextVAlign;

// Halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; other fractions
// round to the nearest integer.
TEST(CheckGeometry, RoundingTakesHalvesToTheEvenInteger) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(2.6), 3);
}

// The result lies in the range above -1800 up to 1800: 1801 minus 3600 is -1799, 5400 minus 3600
// is 1800, and -3700 plus 3600 is -100.
TEST(CheckGeometry, TextAngleIsKeptInsideOneTurn) {
  const struct {
    int in, out;
  } cases[] = {{0, 0},         {3600, 0},    {1800, 1800},  {-1800, 1800}, {1801, -1799},
               {-1799, -1799}, {5400, 1800}, {-3700, -100}, {900, 900},    {-900, -900}};
  for (const auto& c : cases) EXPECT_EQ(NormaliseTextAngle(c.in), c.out) << c.in;
}

// The right-aligned offset is twice the centred one, and an index past the last line gives no
// offset.
TEST(CheckGeometry, RightAlignedShorterLineEndsFlushWithTheLongerOne) {
  const LineSizes lines{{30, 20}, {10, 10}};
  const Pt d = LineOffset(lines, 1, H::zuccthaRight, RotationOf(0));
  EXPECT_EQ(d, (Pt{10, 10}));
  EXPECT_EQ(LineOffset(lines, 1, H::zuccthaCenter, RotationOf(0)), (Pt{5, 10}));
  EXPECT_EQ(LineOffset(lines, 2, H::zuccthaRight, RotationOf(0)), (Pt{0, 0}));
}

// Field 16 by 16, gap 4, text box 30 by 20 (unturned).
TEST(CheckGeometry, LayoutOfEveryAlignmentPairUnturned) {
  // Left or right with the top alignment puts the text at x 20 (16 field plus 4 gap) or puts the
  // field at x 34 (30 text plus 4 gap), giving 50 by 20 in all. Bottom lowers the field by 20
  // minus 16, which is 4, and centre by 2. Horizontal centring stacks the parts instead: the field
  // sits at x 7, which is (30 - 16) / 2, and the content is 30 by 40 (16 + 4 + 20).
  const struct {
    H h;
    V v;
    Pt field, text, content;
  } cases[] = {
      {H::zuccthaLeft, V::zucctvaTop, {0, 0}, {20, 0}, {50, 20}},
      {H::zuccthaLeft, V::zucctvaBottom, {0, 4}, {20, 0}, {50, 20}},
      {H::zuccthaLeft, V::zucctvaCenter, {0, 2}, {20, 0}, {50, 20}},
      {H::zuccthaRight, V::zucctvaTop, {34, 0}, {0, 0}, {50, 20}},
      {H::zuccthaRight, V::zucctvaBottom, {34, 4}, {0, 0}, {50, 20}},
      {H::zuccthaRight, V::zucctvaCenter, {34, 2}, {0, 0}, {50, 20}},
      {H::zuccthaCenter, V::zucctvaTop, {7, 0}, {0, 20}, {30, 40}},
      {H::zuccthaCenter, V::zucctvaBottom, {7, 24}, {0, 0}, {30, 40}},
      // Both centred: laid out as field above text.
      {H::zuccthaCenter, V::zucctvaCenter, {7, 0}, {0, 20}, {30, 40}},
  };
  for (const auto& c : cases) {
    const Layout l = LayoutOf(c.h, c.v, {16, 16}, {30, 20}, 4);
    EXPECT_EQ(l.field_origin, c.field) << int(c.h) << "," << int(c.v);
    EXPECT_EQ(l.text_origin, c.text) << int(c.h) << "," << int(c.v);
    EXPECT_EQ(l.content, c.content) << int(c.h) << "," << int(c.v);
  }
}

// At every quarter turn and alignment pair: the turned text block fills exactly its box at
// the text origin, the field and the text never overlap, and both lie inside the content.
TEST(CheckGeometry, TurnedTextBlockFillsItsBoxForEveryAlignmentPair) {
  const struct {
    int angle;
    Pt box, anchor;
  } angles[] = {{0, {40, 24}, {0, 0}},
                {900, {24, 40}, {0, 40}},
                {1800, {40, 24}, {40, 24}},
                {-900, {24, 40}, {24, 0}}};
  // Quarter turns swap the box's width and height, and the anchor moves to a different corner of
  // the box at each turn.
  for (const auto& a : angles) {
    for (H h : {H::zuccthaLeft, H::zuccthaRight, H::zuccthaCenter}) {
      for (V v : {V::zucctvaTop, V::zucctvaBottom, V::zucctvaCenter}) {
        GeometryInput in;
        in.style = TZuCheckControlStyle::zuccsStyle1;
        in.lines = {{40, 25}, {12, 12}};
        in.text_angle = a.angle;
        in.field_h = h;
        in.field_v = v;
        in.gap = 3;
        const Geometry g = ComputeGeometry(in);
        SCOPED_TRACE(testing::Message() << a.angle << " " << int(h) << "," << int(v));
        EXPECT_EQ(g.box, a.box);
        EXPECT_EQ(g.anchor, a.anchor);
        // The quad's bounding box starts from extreme values of 1<<20 in both directions.
        int l = 1 << 20, t = 1 << 20, r = -(1 << 20), b = -(1 << 20);
        for (const Pt& p : g.quad) {
          l = std::min(l, p.x);
          t = std::min(t, p.y);
          r = std::max(r, p.x);
          b = std::max(b, p.y);
        }
        const Pt to = g.layout.text_origin;
        EXPECT_EQ((Pt{l, t}), to);
        EXPECT_EQ((Pt{r, b}), (Pt{to.x + g.box.x, to.y + g.box.y}));
        const Pt fo = g.layout.field_origin;
        // The field is taken as 20 square, the Style1 size. Two rectangles are apart when one lies
        // wholly left of, right of, above or below the other.
        const bool apart = fo.x + 20 <= to.x || to.x + g.box.x <= fo.x || fo.y + 20 <= to.y ||
                           to.y + g.box.y <= fo.y;
        EXPECT_TRUE(apart);
        EXPECT_LE(std::max(fo.x + 20, r), g.layout.content.x);
        EXPECT_LE(std::max(fo.y + 20, b), g.layout.content.y);
      }
    }
  }
}

// The step to the second line turns with the text: it points right at 900, up at 1800 and left at
// -900.
TEST(CheckGeometry, SecondLineOfTurnedTextStepsAlongTheTurnedDownDirection) {
  const LineSizes lines{{30, 30}, {10, 10}};
  EXPECT_EQ(LineOffset(lines, 1, H::zuccthaLeft, RotationOf(900)), (Pt{10, 0}));
  EXPECT_EQ(LineOffset(lines, 1, H::zuccthaLeft, RotationOf(1800)), (Pt{0, -10}));
  EXPECT_EQ(LineOffset(lines, 1, H::zuccthaLeft, RotationOf(-900)), (Pt{-10, 0}));
}

// Style1 and Style2 fields are 20 square, while Style1Small and Style3 are 16. The bitmap style
// uses the given size only when its flag is true and otherwise falls back to 20.
TEST(CheckGeometry, FieldSizeByStyle) {
  using S = TZuCheckControlStyle;
  EXPECT_EQ(CheckFieldSize(S::zuccsStyle1, false, 0, 0), (Pt{20, 20}));
  EXPECT_EQ(CheckFieldSize(S::zuccsStyle2, false, 0, 0), (Pt{20, 20}));
  EXPECT_EQ(CheckFieldSize(S::zuccsStyle1Small, false, 0, 0), (Pt{16, 16}));
  EXPECT_EQ(CheckFieldSize(S::zuccsStyle3, false, 0, 0), (Pt{16, 16}));
  EXPECT_EQ(CheckFieldSize(S::zuccsBitmap, true, 33, 31), (Pt{33, 31}));
  EXPECT_EQ(CheckFieldSize(S::zuccsBitmap, false, 33, 31), (Pt{20, 20}));
}

// The change in each channel is truncated toward zero before it is added. 255 * 30 / 100 gives 76,
// so black moves to 0x4C and white to 0xB3, and at 50 percent 0xFF drops by 127 to 0x80. With 0 in
// place of 100 the colour comes back unchanged, and a system colour is resolved to RGB.
TEST(CheckColors, MixMovesEachChannelPartOfTheWayTruncating) {
  EXPECT_EQ(MixColorsPercent(0x000000, 0xFFFFFF, 100, 30), 0x4C4C4C);
  EXPECT_EQ(MixColorsPercent(0xFFFFFF, 0x000000, 100, 30), 0xB3B3B3);
  EXPECT_EQ(MixColorsPercent(0x0000FF, 0xFF0000, 100, 50), 0x7F0080);
  EXPECT_EQ(MixColorsPercent(0x123456, 0xFFFFFF, 0, 30), 0x123456);
  EXPECT_EQ(MixColorsPercent(qz::clBtnFace, qz::clBtnFace, 100, 40), qz::ColorToRGB(qz::clBtnFace));
}

// Channel distances are summed. 0x7F in each channel totals 381, which is under 384, while 0x80
// totals exactly 384 and is not close, so the bound is strict. Equal colours at bound 0 are not
// close either.
TEST(CheckColors, CloseAndDarkCountChannelDistances) {
  EXPECT_TRUE(ColorsClose(0x000000, 0x7F7F7F, 384));
  EXPECT_FALSE(ColorsClose(0x000000, 0x808080, 384));
  EXPECT_TRUE(IsDark(0x0000FF));
  EXPECT_FALSE(IsDark(0xC0C0C0));
  EXPECT_FALSE(ColorsClose(0x102030, 0x102030, 0));
}

}  // namespace
}  // namespace checkcontrol
