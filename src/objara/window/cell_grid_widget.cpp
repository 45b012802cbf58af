#include "objara/window/cell_grid_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "objara/window/cell_pictures.h"

namespace objara {

CellGridWidget::CellGridWidget(QWidget* parent, QSize cell, int horizontalGap, int verticalGap)
    : QWidget(parent), cell_(cell), horizontalGap_(horizontalGap), verticalGap_(verticalGap) {
  setFixedSize(kGridColumns * cell.width() + (kGridColumns - 1) * horizontalGap,
               kGridRows * cell.height() + (kGridRows - 1) * verticalGap);
  // Moves without a button held need no events.
  setMouseTracking(false);
}

void CellGridWidget::SetGrid(const CellGrid& grid) {
  grid_ = grid;
  update();
}

QRect CellGridWidget::CellRect(int cell) const {
  const int column = cell % kGridColumns;
  const int row = cell / kGridColumns;
  return QRect(column * (cell_.width() + horizontalGap_), row * (cell_.height() + verticalGap_),
               cell_.width(), cell_.height());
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
  PaintAt(event->position().toPoint(), event->button());
}

void CellGridWidget::mouseMoveEvent(QMouseEvent* event) {
  PaintAt(event->position().toPoint(), event->buttons());
}

}  // namespace objara
