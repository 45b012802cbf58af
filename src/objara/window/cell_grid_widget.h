// The 8 x 6 cell grid: one widget that finds the cell under the mouse itself, so that a drag
// with either button paints every cell it passes with that button's kind.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

#include "objara/object_record.h"

namespace objara {

class CellGridWidget : public QWidget {
 public:
  CellGridWidget(QWidget* parent, QSize cell, int horizontalGap, int verticalGap);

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
  QSize cell_;
  int horizontalGap_;
  int verticalGap_;
  bool painting_ = false;
  std::optional<QPoint> last_;  // where the held button was last seen
  CellKind left_ = CellKind::kObject;
  CellKind right_ = CellKind::kNotAnObject;
};

}  // namespace objara
