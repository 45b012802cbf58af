#include "objara/window/cell_grid_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "objara/window/cell_pictures.h"

namespace objara {

CellGridWidget::CellGridWidget(QWidget* parent, const std::array<QRect, kGridCells>& cells)
    : QWidget(parent), cells_(cells) {
  // Moves without a button held need no events.
  setMouseTracking(false);
}

void CellGridWidget::SetGrid(const CellGrid& grid) {
  grid_ = grid;
  update();
}

QRect CellGridWidget::CellRect(int cell) const {
  return cells_.at(cell);
}

int CellGridWidget::CellAt(QPoint point) const {
  for (int cell = 0; cell < kGridCells; ++cell) {
    if (CellRect(cell).contains(point)) return cell;
  }
  return -1;
}

void CellGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int cell = 0; cell < kGridCells; ++cell)
    DrawCellKind(painter, CellRect(cell), grid_.Kind(cell));
}

void CellGridWidget::PaintAt(QPoint point, Qt::MouseButtons buttons) {
  if (!painting_) return;
  const bool left = buttons & Qt::LeftButton;
  const bool right = buttons & Qt::RightButton;
  // Both buttons held paint nothing: neither kind is meant.
  if (left == right) return;
  const int cell = CellAt(point);
  if (cell < 0) return;
  const CellKind kind = left ? left_ : right_;
  if (grid_.Kind(cell) == kind) return;
  grid_.SetKind(cell, kind);
  update(CellRect(cell));
}

void CellGridWidget::mousePressEvent(QMouseEvent* event) {
  last_ = event->position().toPoint();
  PaintAt(*last_, event->button());
}

void CellGridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint to = event->position().toPoint();
  // A quick drag arrives as a few far-apart moves (the system merges them): every cell on the
  // way from the last point is passed, so each point between is painted.
  const QPoint from = last_.value_or(to);
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 1; i < steps; ++i) {
    PaintAt(QPoint(from.x() + (to.x() - from.x()) * i / steps,
                   from.y() + (to.y() - from.y()) * i / steps),
            event->buttons());
  }
  PaintAt(to, event->buttons());
  last_ = to;
}

void CellGridWidget::mouseReleaseEvent(QMouseEvent*) {
  last_.reset();
}

}  // namespace objara
