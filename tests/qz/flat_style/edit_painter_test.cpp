/*
 * Tests TQzEditPainter, which draws a two-line frame round a rectangle in one of four paint styles
 * using four colours, reports each real setting change through OnChange, and paints only when
 * CanPaint allows it under the installed theme switch. The fixture installs a theme switch that
 * reads themes_ on every call, so a test can turn themes on partway through. Frame paints onto a
 * bitmap filled with a known paper pixel, so untouched pixels stay recognisable and drawn ones can
 * be matched against the painter's colours.
 */
#include "qz/painters/edit_painter.h"

#include <gtest/gtest.h>

#include "qz/base/bitmap.h"
#include "qz/base/environment.h"
#include "qz/graphics/color_math.h"

namespace qz {
namespace {

// Raw paper pixel; tests compare against PixelToColor(kPaper), because raw pixels and TColor
// values hold their channels in different orders.
constexpr std::uint32_t kPaper = 0x123456;
// Four colours that differ from each other and from the paper, so every drawn pixel shows which
// colour slot drew it.
constexpr TColor kC1 = 0x0000C0, kC2 = 0x00C000, kC3 = 0xC00000, kC4 = 0x00C0C0;

class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this and reads themes_ each time it is asked, so later writes to themes_
    // take effect without installing the switch again.
    InstallThemeSwitch([this] { return themes_; });
  }
  // An empty switch, so nothing calls into this fixture after it is destroyed.
  void TearDown() override { InstallThemeSwitch({}); }

  // Paints p's frame into a w x h bitmap of paper at r and gives the pixels back as colours.
  static std::vector<std::vector<TColor>> Frame(const TQzEditPainter& p, int w, int h, TRect r) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) b.ScanLine(y)[x] = kPaper;
    }
    b.Paint([&](Canvas& c) { p.PaintFrame(c, r); });
    std::vector<std::vector<TColor>> out(h, std::vector<TColor>(w));
    for (int y = 0; y < h; ++y) {
      // The top byte is masked off so whatever the canvas leaves there cannot affect the
      // comparison.
      for (int x = 0; x < w; ++x) out[y][x] = PixelToColor(b.ScanLine(y)[x] & 0xFFFFFF);
    }
    return out;
  }
  // A colour write also enables a disabled painter, so calling this turns the painter on as a side
  // effect.
  static void SetColors(TQzEditPainter& p) {
    p.SetColor1(kC1);
    p.SetColor2(kC2);
    p.SetColor3(kC3);
    p.SetColor4(kC4);
  }

  bool themes_ = false;
};

TEST_F(PainterTest, NewPainterIsFlatEnabledAndOffWhereThemesDraw) {
  TQzEditPainter p;
  EXPECT_EQ(p.PaintStyle(), TQzEditPaintStyle::QzepsFlat);
  EXPECT_TRUE(p.Enabled());
  EXPECT_FALSE(p.EnabledOnXP());
  EXPECT_EQ(p.Color1(), clBtnShadow);
  EXPECT_EQ(p.Color2(), clWindow);
  EXPECT_EQ(p.Color3(), clWindow);
  EXPECT_EQ(p.Color4(), clBtnShadow);
}

// Each style must load its preset colours and re-enable the painter with exactly one report, even
// though the style, up to four colours and Enabled all change together.
TEST_F(PainterTest, EachStyleLoadsItsColoursAndEnables) {
  struct Case {
    TQzEditPaintStyle style;
    TColor c1, c2, c3, c4;
  };
  const Case cases[] = {
      {TQzEditPaintStyle::QzepsRelief, clBtnShadow, clBtnFace, cl3DLight, clWindow},
      {TQzEditPaintStyle::QzepsCurves, clBtnShadow, clBtnFace, clWindow, clBtnShadow},
      {TQzEditPaintStyle::QzepsBright, clWindow, clBtnFace, clWindow, clBtnFace},
      {TQzEditPaintStyle::QzepsFlat, clBtnShadow, clWindow, clWindow, clBtnShadow},
  };
  TQzEditPainter p;
  int changes = 0;
  p.OnChange = [&](TQzEditPainter* sender) {
    EXPECT_EQ(sender, &p);
    ++changes;
  };
  for (const Case& k : cases) {
    // Disabling first shows that choosing a style turns the painter back on, and resetting changes
    // afterwards keeps the disable's own report out of the count.
    p.SetEnabled(false);
    changes = 0;
    p.SetPaintStyle(k.style);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(p.Enabled());
    EXPECT_EQ((std::array{p.Color1(), p.Color2(), p.Color3(), p.Color4()}),
              (std::array{k.c1, k.c2, k.c3, k.c4}));
  }
}

TEST_F(PainterTest, WritersReportOnlyRealChanges) {
  TQzEditPainter p;
  int changes = 0;
  p.OnChange = [&](TQzEditPainter*) { ++changes; };
  // A colour on a disabled painter enables it, with one report.
  p.SetEnabled(false);
  changes = 0;
  p.SetColor2(kC2);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(p.Enabled());
  // Writing the colour it already has is not a change, so the count stays at 1.
  p.SetColor2(kC2);
  EXPECT_EQ(changes, 1);
  // The same look again keeps the edited colour.
  p.SetPaintStyle(TQzEditPaintStyle::QzepsFlat);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(p.Color2(), kC2);
  // EnabledOnXP only matters, and is only reported, with themes on.
  p.SetEnabledOnXP(true);
  // With themes off this flag has no effect, so no report is made; once themes are on, the next
  // flip is reported.
  EXPECT_EQ(changes, 1);
  themes_ = true;
  p.SetEnabledOnXP(false);
  EXPECT_EQ(changes, 2);
}

TEST_F(PainterTest, CanPaintFollowsEnabledAndThemes) {
  struct Case {
    bool enabled, on_xp, themes, want;
  };
  const Case cases[] = {
      {true, false, false, true},  {true, false, true, false}, {true, true, true, true},
      {false, true, false, false}, {false, true, true, false},
  };
  for (const Case& k : cases) {
    TQzEditPainter p;
    // Colours come first because a colour write enables the painter, and SetEnabled afterwards
    // then decides the case's real Enabled value.
    SetColors(p);
    p.SetEnabled(k.enabled);
    p.SetEnabledOnXP(k.on_xp);
    themes_ = k.themes;
    EXPECT_EQ(p.CanPaint(), k.want);
    const auto px = Frame(p, 6, 6, {0, 0, 6, 6});
    // When painting is allowed the top-left pixel takes Color1; otherwise the paper stays
    // untouched, e.g. {true, false, true} with themes on gives the paper.
    EXPECT_EQ(px[0][0], k.want ? kC1 : PixelToColor(kPaper));
  }
}

// The rectangle's right and bottom edges are exclusive, so {1, 1, 7, 6} covers columns 1..6 and
// rows 1..5. The outer line is Color1 on the top and left and Color4 on the bottom and right; the
// inner line uses Color2 and Color3 the same way.
TEST_F(PainterTest, FlatAndReliefDrawTwoLinesOfTwoColoursEach) {
  for (auto style : {TQzEditPaintStyle::QzepsFlat, TQzEditPaintStyle::QzepsRelief}) {
    TQzEditPainter p;
    p.SetPaintStyle(style);
    SetColors(p);
    const auto px = Frame(p, 8, 7, {1, 1, 7, 6});
    const TColor o = PixelToColor(kPaper);
    // Rows 1..5, columns 1..6 of the frame; '.' inside.
    const std::vector<std::vector<TColor>> want = {
        {kC1, kC1, kC1, kC1, kC1, kC4}, {kC1, kC2, kC2, kC2, kC3, kC4}, {kC1, kC2, o, o, kC3, kC4},
        {kC1, kC3, kC3, kC3, kC3, kC4}, {kC4, kC4, kC4, kC4, kC4, kC4},
    };
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) EXPECT_EQ(px[y + 1][x + 1], want[y][x]) << x << "," << y;
    }
    // Row 0 and column 7 lie outside the rectangle and must stay paper.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(px[0][x], o);
    for (int y = 0; y < 7; ++y) EXPECT_EQ(px[y][7], o);
  }
}

// Two rows leave no room for the inner line: the top row is Color1 with a Color4 end pixel, the
// bottom row is all Color4, and row 2 is never touched.
TEST_F(PainterTest, RectangleTwoPixelsHighGetsOnlyTheOuterLine) {
  TQzEditPainter p;
  SetColors(p);
  const auto px = Frame(p, 5, 3, {0, 0, 5, 2});
  EXPECT_EQ(px[0], (std::vector<TColor>{kC1, kC1, kC1, kC1, kC4}));
  EXPECT_EQ(px[1], (std::vector<TColor>{kC4, kC4, kC4, kC4, kC4}));
  EXPECT_EQ(px[2][0], PixelToColor(kPaper));
}

// Black and white slots make it easy to see where each half of a side starts and stops, on both
// the outer ring and the ring one pixel in.
TEST_F(PainterTest, CurvesRunFromCornersToTheMiddleOfEachSide) {
  TQzEditPainter p;
  p.SetPaintStyle(TQzEditPaintStyle::QzepsCurves);
  p.SetColor1(clBlack);
  p.SetColor2(clWhite);
  p.SetColor3(clBlack);
  p.SetColor4(clWhite);
  const auto px = Frame(p, 9, 9, {0, 0, 9, 9});
  EXPECT_EQ(px[0][0], clBlack);
  EXPECT_EQ(px[0][3], clWhite);  // the left half ends at the middle
  EXPECT_EQ(px[0][4], clWhite);  // the right half starts there
  EXPECT_EQ(px[0][8], clBlack);
  EXPECT_EQ(px[4][0], clWhite);
  EXPECT_EQ(px[8][8], clBlack);
  EXPECT_EQ(px[1][1], clBlack);
  EXPECT_EQ(px[4][1], clWhite);
  EXPECT_EQ(px[4][4], PixelToColor(kPaper));
}

// On a 6 x 6 rectangle the outer ring is the half mix of Color3 and Color4 and the next ring is
// the half mix of Color1 and Color2; pixel (2, 2) lies inside both and stays paper.
TEST_F(PainterTest, BrightDrawsTwoOutlinesOfMixedColours) {
  TQzEditPainter p;
  p.SetPaintStyle(TQzEditPaintStyle::QzepsBright);
  SetColors(p);
  const auto px = Frame(p, 6, 6, {0, 0, 6, 6});
  EXPECT_EQ(px[0][0], MixColors(kC3, kC4, 128));
  EXPECT_EQ(px[5][5], MixColors(kC3, kC4, 128));
  EXPECT_EQ(px[1][1], MixColors(kC1, kC2, 128));
  EXPECT_EQ(px[4][4], MixColors(kC1, kC2, 128));
  EXPECT_EQ(px[2][2], PixelToColor(kPaper));
}

// Assign copies the style, the colours, both enabled flags and OnChange, and reports to neither
// painter.
TEST_F(PainterTest, AssigningCopiesEverySettingAndTheChangeHandlerWithoutReporting) {
  TQzEditPainter a, b;
  int a_changes = 0, b_changes = 0;
  a.OnChange = [&](TQzEditPainter*) { ++a_changes; };
  b.OnChange = [&](TQzEditPainter*) { ++b_changes; };
  a.SetPaintStyle(TQzEditPaintStyle::QzepsBright);
  a.SetColor3(kC3);
  a.SetEnabled(false);
  a.SetEnabledOnXP(true);
  a_changes = 0;
  // The changes counters stay at zero here because Assign itself reports nothing.
  b.Assign(a);
  EXPECT_EQ(a_changes + b_changes, 0);
  EXPECT_EQ(b.PaintStyle(), TQzEditPaintStyle::QzepsBright);
  EXPECT_EQ(b.Color3(), kC3);
  EXPECT_FALSE(b.Enabled());
  EXPECT_TRUE(b.EnabledOnXP());
  // b was copied as disabled, so this colour is a real change; it is reported through the handler
  // b copied from a, so only a_changes counts it.
  b.SetColor1(kC1);
  EXPECT_EQ(a_changes, 1);
  EXPECT_EQ(b_changes, 0);
}

}  // namespace
}  // namespace qz
