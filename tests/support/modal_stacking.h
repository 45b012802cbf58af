// How the program's windows that stay on top stand against a modal window it opens, as the
// window system is told: the stay-on-top hint their platform windows carry, the modal window
// active, and the raises that put them back on top once the modal window is gone.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace test_support {

// True while the window manager is asked to keep window above the ordinary windows.
inline bool AskedOnTop(QWidget* window) {
  return window->windowHandle() &&
         window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Counts the raises that reach a window.
class RaiseCounter : public QObject {
 public:
  explicit RaiseCounter(QWidget* window) : window_(window) { window->installEventFilter(this); }
  ~RaiseCounter() override {
    if (window_) window_->removeEventFilter(this);
  }
  int raises = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::ZOrderChange) ++raises;
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

// What was seen of the watched windows while the next modal window was up.
struct WhileModal {
  bool shown = false;        // a modal window came up
  bool active = false;       // it became the active window
  QString title;             // its caption
  std::vector<bool> on_top;  // each watched window still asked to stay on top meanwhile
  std::vector<bool> visible;
};

// Once the next modal window is up: notes how it and the watched windows stand, then closes
// it as Escape does (a message box answers Cancel).
inline void ObserveNextModal(std::vector<QWidget*> watched, WhileModal& seen) {
  QTimer::singleShot(0, [watched, &seen] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    seen.shown = true;
    seen.title = modal->windowTitle();
    seen.active = QTest::qWaitForWindowActive(modal);
    for (QWidget* w : watched) {
      seen.on_top.push_back(AskedOnTop(w));
      seen.visible.push_back(w->isVisible());
    }
    modal->reject();
  });
}

}  // namespace test_support
