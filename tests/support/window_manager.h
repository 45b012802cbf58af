// What a window manager does to a program's windows, delivered the way the platform reports
// it: the window's state changes underneath the widget, which then hears of it as a
// spontaneous state change with the hide or show event that goes with it (the offscreen
// platform reports a state set on the platform window back through the same window-system
// path as X11 does). Clicks go through the window as the window system delivers them, so a
// window blocked by a modal one ignores them as it would on a desktop.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace test_support {

// Lets the window system's queued reports reach the widgets.
inline void DeliverWindowEvents() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The user minimises the window from its title bar or the taskbar.
inline void MinimizeByWindowManager(QWidget* window) {
  window->windowHandle()->setWindowState(Qt::WindowMinimized);
  DeliverWindowEvents();
}

// The user restores the window from the taskbar or a window list: it comes back out of its
// minimised state and the window manager gives it the focus.
inline void RestoreByWindowManager(QWidget* window) {
  QWindow* handle = window->windowHandle();
  handle->setWindowStates(handle->windowStates() & ~Qt::WindowMinimized);
  handle->requestActivate();
  DeliverWindowEvents();
}

// A left click on the middle of a control, delivered to its window.
inline void ClickThroughWindow(QWidget* control) {
  QWidget* top = control->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(top, control->rect().center()));
  DeliverWindowEvents();
}

// A left click at pos in a control's coordinates, delivered to its window.
inline void ClickThroughWindow(QWidget* control, QPoint pos) {
  QWidget* top = control->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(top, pos));
  DeliverWindowEvents();
}

namespace window_manager_detail {

// Notes every widget that a spontaneous show event reaches.
class ShowWatch : public QObject {
 public:
  ShowWatch() { qApp->installEventFilter(this); }
  ~ShowWatch() override { qApp->removeEventFilter(this); }
  QList<QPointer<QWidget>> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && event->spontaneous() && watched->isWidgetType())
      shown.append(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace window_manager_detail

// Minimises every window the program shows and restores them, as a minimise of the program
// (or of one of its dialogs, which takes the others along) and a restore from the task bar
// do. Returns the windows that the window system showed again.
inline QList<QPointer<QWidget>> MinimiseAndRestoreProgram() {
  QList<QWindow*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowHandle()) windows.append(w->windowHandle());
  for (QWindow* w : windows) w->setWindowStates(Qt::WindowMinimized);
  QApplication::processEvents();
  window_manager_detail::ShowWatch watch;
  for (QWindow* w : windows) w->setWindowStates(Qt::WindowNoState);
  QApplication::processEvents();
  return watch.shown;
}

}  // namespace test_support
