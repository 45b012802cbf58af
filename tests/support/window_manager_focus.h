// The focus moves of a window manager, as a platform reports them to Qt: a window of the
// program activated, or none (the focus went to another program). Qt derives the
// application's state from them, inactive with no window and active again with one, so a
// test sees the activations a desktop gives. The offscreen platform on its own only ever
// activates a window and never leaves the application.
#pragma once

#include <qpa/qwindowsysteminterface.h>
#include <QWindow>

namespace test_support {

// Delivered at once, as the platform's event would be before the next one is read.
inline void WindowManagerFocus(QWindow* window) {
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
      window, Qt::ActiveWindowFocusReason);
}

}  // namespace test_support
