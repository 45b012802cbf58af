#include "objara/window/cell_layout.h"

#include <gtest/gtest.h>

namespace objara {
namespace {

TEST(CellLayoutTest, ColumnsShareThePanelWidthAndRowsTheRoundedGap) {
  struct Case {
    const char* name;
    CellBox cellTemplate;
    int panelWidth;
    int verticalGap;
    std::array<int, 8> lefts;  // of the first row
  };
  const Case cases[] = {
      // 37 / 7 = 5.29: the gaps are 5 or 6, the vertical gap 5.
      {"a fraction below the half", {8, 10, 24, 20}, 245, 5, {8, 37, 66, 95, 125, 154, 183, 213}},
      // 39 / 7 = 5.57 rounds up.
      {"a fraction above the half", {8, 10, 24, 20}, 247, 6, {8, 37, 67, 96, 126, 155, 185, 215}},
      // 35 / 7: even gaps.
      {"whole gaps", {8, 4, 24, 24}, 243, 5, {8, 37, 66, 95, 124, 153, 182, 211}},
      // A panel too narrow for the cells: -10 / 7 = -1.43, the cells overlap.
      {"a narrow panel", {5, 3, 10, 12}, 80, -1, {5, 14, 23, 31, 40, 48, 57, 65}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellLayout layout = LayOutCells(c.cellTemplate, c.panelWidth);
    EXPECT_EQ(layout.verticalGap, c.verticalGap);
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 6; ++row) {
        const CellBox want{c.lefts[column],
                           c.cellTemplate.top + row * (c.cellTemplate.height + c.verticalGap),
                           c.cellTemplate.width, c.cellTemplate.height};
        EXPECT_EQ(layout.cells[row * 8 + column], want) << row << " " << column;
      }
    }
    // The last column ends one margin short of the panel's right edge.
    EXPECT_EQ(layout.cells[7].left + c.cellTemplate.width, c.panelWidth - c.cellTemplate.left);
  }
}

TEST(CellLayoutTest, TheWindowGrowsByWhatThePanelNeedsMore) {
  const CellBox cellTemplate{8, 40, 30, 30};
  // Above the grid the template's top, below it the legend's top: 40 + 6 + 5 * 12 + 6 * 30.
  EXPECT_EQ(CellPanelHeight(cellTemplate, 6, 12), 286);
  EXPECT_EQ(WindowHeightForCells(500, 200, cellTemplate, 6, 12), 586);
  EXPECT_EQ(WindowHeightForCells(500, 300, cellTemplate, 6, 12), 486);
}

}  // namespace
}  // namespace objara
