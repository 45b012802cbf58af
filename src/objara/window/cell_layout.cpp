/*
 * Computes the pixel boxes of the 6 rows of 8 cells from a template cell and the panel width, and
 * the panel and window heights those rows need. RoundQuotient gives the row gap from the columns'
 * spare width, and both heights are derived from that gap.
 */
#include "objara/window/cell_layout.h"

namespace objara {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 6;

// n / d rounded to the nearest integer, halves to the even one.
int RoundQuotient(int n, int d) {
  int q = n / d;
  int r = n % d;
  // C++ division truncates toward zero, so a negative remainder is moved up: -7 / 2 gives q -3, r
  // -1, which becomes q -4, r 1.
  if (r < 0) {
    q -= 1;
    r += d;
  }
  // Now n = q * d + r with 0 <= r < d.
  if (2 * r > d || (2 * r == d && q % 2 != 0)) q += 1;
  return q;
}

}  // namespace

CellLayout LayOutCells(const CellBox& cellTemplate, int panelWidth) {
  // For a template of left 44 and width 30 on a 468-wide panel, spare = 468 - 88 - 240 = 140,
  // which gives a gap of 20.
  const int spare = panelWidth - 2 * cellTemplate.left - kColumns * cellTemplate.width;
  CellLayout layout;
  layout.verticalGap = RoundQuotient(spare, kColumns - 1);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      CellBox& cell = layout.cells[row * kColumns + column];
      // Column 7 starts at 44 + 140 + 210 = 394 and ends at 424, which is 44 short of 468.
      cell.left = cellTemplate.left + spare * column / (kColumns - 1) + column * cellTemplate.width;
      cell.top = (layout.verticalGap + cellTemplate.height) * row + cellTemplate.top;
      cell.width = cellTemplate.width;
      cell.height = cellTemplate.height;
    }
  }
  return layout;
}

int CellPanelHeight(const CellBox& cellTemplate, int legendTop, int verticalGap) {
  // With top 80, legend top 6, gap 20 and height 30, this gives 80 + 6 + 100 + 180 = 366.
  return cellTemplate.top + legendTop + (kRows - 1) * verticalGap + kRows * cellTemplate.height;
}

int WindowHeightForCells(int windowHeight, int panelHeight, const CellBox& cellTemplate,
                         int legendTop, int verticalGap) {
  return windowHeight + CellPanelHeight(cellTemplate, legendTop, verticalGap) - panelHeight;
}

}  // namespace objara
