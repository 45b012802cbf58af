/*
 * Re-sends a widget's paint event with painting_ set, so the resent event skips this filter, the
 * widget paints first, and DrawOver draws on top.
 */
#include "qz/base/paint_over.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qz {

bool PaintOver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || painting_ || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  painting_ = true;
  struct Done {
    bool& painting;
    ~Done() { painting = false; }
  } done{painting_};
  QCoreApplication::sendEvent(widget, event);
  DrawOver(*widget);
  return true;
}

}  // namespace qz
