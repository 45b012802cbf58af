// What a window manager does to a program's windows, delivered the way the platform reports
// it: the window's state changes underneath the widget, which then hears of it as a
// spontaneous state change with the hide or show event that goes with it. Clicks go through
// the window as the window system delivers them, so a window blocked by a modal one ignores
// them as it would on a desktop.
#pragma once

#include <QApplication>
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

}  // namespace test_support
