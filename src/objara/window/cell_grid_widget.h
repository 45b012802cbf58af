// The 8 x 6 cell grid: one widget that finds the cell under the mouse itself, so that a drag
// with either button paints every cell it passes with that button's kind. It covers the
// panel the cells are laid out on and draws only the cells, so the panel shows between them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "objara/object_record.h"

namespace objara {

class CellGridWidget : public QWidget {
 public:
  // The cells at the given places of the widget, row by row.
  CellGridWidget(QWidget* parent, const std::array<QRect, kGridCells>& cells);

  const CellGrid& grid() const { return grid_; }
  void SetGrid(const CellGrid& grid);
  // While disabled (no record loaded) the mouse paints nothing.
  void SetPaintingEnabled(bool enabled) { painting_ = enabled; }
  void SetButtonKinds(CellKind left, CellKind right) {
    left_ = left;
    right_ = right;
  }

  // The cell at a point of the widget, or -1 between and outside the cells.
  int CellAt(QPoint point) const;
  QRect CellRect(int cell) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintAt(QPoint point, Qt::MouseButtons buttons);

  CellGrid grid_;
  std::array<QRect, kGridCells> cells_;
  bool painting_ = false;
  std::optional<QPoint> last_;  // where the held button was last seen
  CellKind left_ = CellKind::kObject;
  CellKind right_ = CellKind::kNotAnObject;
};

}  // namespace objara
