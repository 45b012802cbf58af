#include "platform/stay_on_top.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Lives as a child of its window and watches that window only. Qt tells a window when a modal
// window blocks it and when it is released again: the first comes before the modal window is
// mapped, so the window manager has taken the window out of the top layer when the modal
// window arrives, and puts the modal window above it.
class StayOnTopRule : public QObject {
 public:
  explicit StayOnTopRule(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ &&
        (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked))
      Follow(event->type() == QEvent::WindowBlocked);
    return QObject::eventFilter(watched, event);
  }

 private:
  void Follow(bool blocked) {
    // The hint goes to the platform window alone: set on the widget it would hide the window
    // and show it again, which restarts what its show step starts.
    QWindow* handle = window_.windowHandle();
    if (!handle) return;
    handle->setFlag(Qt::WindowStaysOnTopHint, !blocked);
    if (!blocked && window_.isVisible()) window_.raise();
  }

  QWidget& window_;
};

}  // namespace

void SetStayOnTop(QWidget& window) {
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  new StayOnTopRule(window);
}

}  // namespace platform
