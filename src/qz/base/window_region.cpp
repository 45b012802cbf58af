/*
 * Applies a region as a widget's mask, or clears the mask for an empty region, and builds polygon
 * regions.
 */
#include "qz/base/window_region.h"

#include <QPolygon>
#include <QWidget>

namespace qz {

void SetWindowRegion(QWidget* widget, const QRegion& region) {
  if (!widget) return;
  if (region.isEmpty()) {
    widget->clearMask();
  } else {
    widget->setMask(region);
  }
  // A changed mask needs a repaint to show.
  widget->update();
}

QRegion PolygonRegion(std::span<const QPoint> points) {
  return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
}

}  // namespace qz
