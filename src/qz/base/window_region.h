// Window regions: the part of a widget that shows and takes the mouse.
#pragma once

#include <QPoint>
#include <QRegion>
#include <span>

class QWidget;

namespace qz {

// The widget shows only inside region; an empty region shows the whole widget again.
void SetWindowRegion(QWidget* widget, const QRegion& region);
// The pixels inside a polygon by the alternate rule.
QRegion PolygonRegion(std::span<const QPoint> points);

}  // namespace qz
