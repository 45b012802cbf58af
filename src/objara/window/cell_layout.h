// Where the 48 cells of the grid go: the hidden template cell gives their size and the margins,
// and the panel's width spreads the eight columns over it. Plain integers, so the arithmetic can
// be checked without a window.
#pragma once

#include <array>

namespace objara {

struct CellBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

struct CellLayout {
  // Row by row: cell = row * 8 + column.
  std::array<CellBox, 48> cells{};
  // The space between two rows: the mean space between two columns, rounded.
  int verticalGap = 0;
};

// The template's left L and top T are the margins of the first cell; the columns share the
// panel width P left over by the two margins and the eight cells, (P - 2L - 8W) / 7 each, the
// remainder spread by integer division, so that the last column ends L short of the right edge.
CellLayout LayOutCells(const CellBox& cellTemplate, int panelWidth);

// The height the panel needs: the template's top above the grid, and below it as much room as
// the legend has above it.
int CellPanelHeight(const CellBox& cellTemplate, int legendTop, int verticalGap);

// The window grows or shrinks by what the panel's height changes.
int WindowHeightForCells(int windowHeight, int panelHeight, const CellBox& cellTemplate,
                         int legendTop, int verticalGap);

}  // namespace objara
