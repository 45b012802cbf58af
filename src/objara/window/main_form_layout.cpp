#include "objara/window/main_form.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <tuple>

#include "checkcontrol/check_control.h"
#include "objara/window/cell_grid_widget.h"
#include "objara/window/cell_layout.h"
#include "objara/window/cell_pictures.h"

namespace objara {

void TForm1::LayOutProperties() {
  // The terrain toggles in a row, each 10 pixels right of the one before.
  for (int i = 1; i < kTerrainCount; ++i) {
    const QRect previous = terrains_[i - 1]->Widget()->geometry();
    const QRect own = terrains_[i]->Widget()->geometry();
    terrains_[i]->SetBounds(previous.right() + 1 + 10, own.top(), own.width(), own.height());
  }
  const QRect last = terrains_[kTerrainCount - 1]->Widget()->geometry();
  const int boxTop = last.top() + (last.height() - kCheckPictureSize) / 2;
  checkAll_->setGeometry(last.right() + 1 + 10, boxTop, kCheckPictureSize, kCheckPictureSize);
  checkNone_->setGeometry(checkAll_->geometry().right() + 1 + 4, boxTop, kCheckPictureSize,
                          kCheckPictureSize);
  checkAllLabel_->adjustSize();
  checkAllLabel_->move(checkNone_->geometry().right() + 1 + 6,
                       last.top() + (last.height() - checkAllLabel_->height()) / 2);

  // The cells spread over the panel's width from the template cell; the panel, the group and
  // the window then take the height the rows need, and what lies below moves with them.
  const QRect t = cellTemplate_->geometry();
  const CellBox cellTemplate{t.left(), t.top(), t.width(), t.height()};
  const CellLayout cells = LayOutCells(cellTemplate, panel_->width());
  const int legendTop = legend_[0]->y();
  const int designHeight = height();
  const int windowHeight = WindowHeightForCells(designHeight, panel_->height(), cellTemplate,
                                                legendTop, cells.verticalGap);
  const int grow = windowHeight - designHeight;
  panel_->resize(panel_->width(), panel_->height() + grow);
  properties_->resize(properties_->width(), properties_->height() + grow);
  appearance_->move(appearance_->x(), appearance_->y() + grow);
  setFixedSize(width(), windowHeight);

  std::array<QRect, kGridCells> rects;
  for (int i = 0; i < kGridCells; ++i) {
    const CellBox& c = cells.cells[i];
    rects[i] = QRect(c.left, c.top, c.width, c.height);
  }
  grid_ = new CellGridWidget(panel_, rects);
  grid_->setObjectName("CellGrid");
  grid_->setGeometry(panel_->rect());
  // Under the legend, which takes its own clicks.
  grid_->lower();

  // The legend: images the size of a cell in two rows above the grid, the first column over
  // the grid's first, the second over its fourth when the labels leave room; the button kinds
  // at the right, over the last column.
  const QSize cell = t.size();
  const int secondRowTop = legend_[2]->y();
  const auto place = [&](int i, int x, int y) {
    legend_[i]->setGeometry(x, y, cell.width(), cell.height());
    legendLabels_[i]->adjustSize();
    legendLabels_[i]->move(x + cell.width() + 6,
                           y + (cell.height() - legendLabels_[i]->height()) / 2);
  };
  const int firstX = cells.cells[0].left;
  place(0, firstX, legendTop);
  place(2, firstX, secondRowTop);
  const int firstEnd =
      std::max(legendLabels_[0]->geometry().right(), legendLabels_[2]->geometry().right()) + 1;
  const int secondX = std::max(cells.cells[3].left, firstEnd + 16);
  place(1, secondX, legendTop);
  place(3, secondX, secondRowTop);
  const int buttonsX = cells.cells[kGridColumns - 1].left;
  for (auto [image, label, y] : {std::tuple{leftImage_, leftLabel_, legendTop},
                                 std::tuple{rightImage_, rightLabel_, secondRowTop}}) {
    image->setGeometry(buttonsX, y, cell.width(), cell.height());
    label->adjustSize();
    label->move(buttonsX - 6 - label->width(), y + (cell.height() - label->height()) / 2);
  }
  for (QLabel* image : legend_) {
    image->setPixmap(
        CellKindPicture(static_cast<CellKind>(image->property("legendKind").toInt()), cell));
  }
}

}  // namespace objara
