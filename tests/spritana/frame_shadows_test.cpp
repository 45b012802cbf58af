/*
 * Runs each of the three frame painting steps on small pictures written as text rows and compares
 * the result with an expected drawing. One parameterized test turns a case's before rows into a
 * picture with Draw, lets the chosen step paint that picture in place, and reads it back with
 * Drawn. Each case is a named row of the table below, so a new case needs no new test code.
 */
#include "spritana/frame/frame_shadows.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

using spritana_fixtures::Draw;
using spritana_fixtures::Drawing;
using spritana_fixtures::Drawn;

enum class Step { kCreatureShadow, kObjectShadow, kLightBorder };

struct PaintCase {
  const char* name;
  Step step;
  Drawing before;
  Drawing after;
};

class PaintTest : public testing::TestWithParam<PaintCase> {};

// The step changes f in place, and only the picture it leaves behind is checked.
TEST_P(PaintTest, PaintsTheExpectedPixels) {
  spritana::FramePicture f = Draw(GetParam().before);
  switch (GetParam().step) {
    case Step::kCreatureShadow:
      spritana::PaintCreatureShadow(f);
      break;
    case Step::kObjectShadow:
      spritana::PaintObjectShadow(f);
      break;
    case Step::kLightBorder:
      spritana::PaintLightBorder(f);
      break;
  }
  EXPECT_EQ(Drawn(f), GetParam().after);
}

// The figure's arms overhang the shadow row, which has climbed up the trunk by then.
const Drawing kCreatureFigure = {"......", "..####", "...#..", "...#..",
                                 "...#..", "...#..", "...#..", "......"};
// Expected: the only new pixels are 4s on row 2, the row under the arms, in columns 2, 4 and 5.
// Column 3 keeps the trunk, so here the shadow covers no figure pixel.
const Drawing kCreatureShadow = {"......", "..####", "..4#44", "...#..",
                                 "...#..", "...#..", "...#..", "......"};

const Drawing kObjectFigure = {"........", "..######", ".....#..", ".....#..",
                               ".....#..", ".....#..", ".....#..", "........"};
// Expected: 4s land on columns 0 and 1 of the arm row, left of the arm. A diagonal of 4s runs down
// rows 3 to 5 at columns 3, 4 and 4 beside the trunk. Rows 2 and 6 get none.
const Drawing kObjectShadow = {"........", "44######", ".....#..", "...4.#..",
                               "....4#..", "....4#..", ".....#..", "........"};

// The lambda at the end turns each case name into its test name. The border cases trace
// four-neighbour painting: the lone pixel at row 2, column 2 gains 5s at (1,2), (2,1), (2,3) and
// (3,2), with none on the diagonals. On the right edge or the top row, the neighbour that would
// fall outside is dropped, which leaves three.
INSTANTIATE_TEST_SUITE_P(
    References, PaintTest,
    testing::Values(
        PaintCase{"CreatureShadow", Step::kCreatureShadow, kCreatureFigure, kCreatureShadow},
        PaintCase{"ObjectShadow", Step::kObjectShadow, kObjectFigure, kObjectShadow},
        PaintCase{"SolidRectangleCastsNoCreatureShadow",
                  Step::kCreatureShadow,
                  {".....", ".###.", ".###.", ".###.", "....."},
                  {".....", ".###.", ".###.", ".###.", "....."}},
        PaintCase{"BottomRowAndFirstColumnsStartNoCreatureShadow",
                  Step::kCreatureShadow,
                  {"#....", "#....", ".#...", "#####"},
                  {"#....", "#....", ".#...", "#####"}},
        PaintCase{"BottomRowAndFirstColumnsStartNoObjectShadow",
                  Step::kObjectShadow,
                  {"#....", "#....", ".#...", "#####"},
                  {"#....", "#....", ".#...", "#####"}},
        PaintCase{"BottomRowAndFirstColumnsStartNoBorder",
                  Step::kLightBorder,
                  {".....", "#....", ".#...", "#####"},
                  {".....", "#....", ".#...", "#####"}},
        PaintCase{"IsolatedPixelGetsFourBorderPixels",
                  Step::kLightBorder,
                  {".....", ".....", "..#..", ".....", "....."},
                  {".....", "..5..", ".5#5.", "..5..", "....."}},
        PaintCase{"ShadowPixelGetsNoBorder",
                  Step::kLightBorder,
                  {".....", "..4..", ".....", "....."},
                  {".....", "..4..", ".....", "....."}},
        PaintCase{"BorderStaysInsideTheRightEdge",
                  Step::kLightBorder,
                  {"....", "...#", "...."},
                  {"...5", "..5#", "...5"}},
        PaintCase{"BorderStaysBelowTheTopRow",
                  Step::kLightBorder,
                  {"..#..", ".....", "....."},
                  {".5#5.", "..5..", "....."}},
        // The shadow row climbs past the top of these pictures while the figure still has
        // rows left: the shadow is cut at the top row.
        PaintCase{"CreatureShadowStopsAtTheTopRow",
                  Step::kCreatureShadow,
                  {"..#", "..#", "..#", "..#", "..#", "...", "...", "..."},
                  {"..#", "..#", "..#", "..#", "..#", "...", "...", "..."}},
        PaintCase{"ObjectShadowStopsAtTheTopRow",
                  Step::kObjectShadow,
                  {".....#..", ".....#..", ".....#..", ".....#..", ".....#..", "........"},
                  {".....#..", "...4.#..", "....4#..", "....4#..", ".....#..", "........"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
