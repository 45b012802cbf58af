/*
 * Keeps a per-window class name as a dynamic property and, in builds with xcb on an X11 session,
 * writes it into the window's WM_CLASS. A child filter object writes it again each time the native
 * window id changes, because a new native window starts out with the program's own class. A second
 * filter undoes any change into the maximised state. In builds without xcb, the name is only
 * stored.
 */
#include "platform/window_class.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <QWindowStateChangeEvent>

#if MODSUITE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

constexpr const char* kClassProperty = "modsuiteWindowClassName";

#if MODSUITE_HAVE_XCB
void WriteWmClass(QWidget& window) {
  // The X11 interface is null on other platforms, and nothing is written there.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // A widget with no native window yet is skipped; the WinIdChange filter writes the name once the
  // window exists.
  if (!x11 || !x11->connection() || !window.internalWinId()) return;
  // The instance part is the executable's file name, or the application name when that is empty.
  QString instance = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (instance.isEmpty()) instance = QCoreApplication::applicationName();
  // WM_CLASS holds two strings, each ended by a zero byte.
  const QByteArray value =
      instance.toLocal8Bit() + '\0' + WindowClassName(window).toLocal8Bit() + '\0';
  // Replace mode with format 8, and a length that counts both zero bytes.
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(window.internalWinId()), XCB_ATOM_WM_CLASS,
                      XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()),
                      value.constData());
  // Flushes so the property request is sent now instead of waiting for later traffic.
  xcb_flush(x11->connection());
}
#else
void WriteWmClass(QWidget&) {}
#endif

// Writes the class name again after the native window is (re)created: the platform plugin
// gives every new window the program's own class.
class ClassNameKeeper : public QObject {
 public:
  explicit ClassNameKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WinIdChange) WriteWmClass(window_);
    // Returning false lets the window still handle its own id change.
    return false;
  }

 private:
  QWidget& window_;
};

class MaximizeRefuser : public QObject {
 public:
  explicit MaximizeRefuser(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::WindowStateChange) return false;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = window_.windowState();
    // Reacts only to a change into the maximised state.
    if ((now & Qt::WindowMaximized) && !(old & Qt::WindowMaximized)) {
      // Clears only the maximised bit, so flags such as minimised or full screen stay as they
      // were.
      window_.setWindowState(now & ~Qt::WindowMaximized);
      // The event is consumed, so the window's own handler never sees the maximise.
      return true;
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void SetWindowClassName(QWidget& window, const QString& name) {
  // A valid property means a keeper is already installed, so a second call renames the window
  // without adding another filter.
  const bool kept = window.property(kClassProperty).isValid();
  window.setProperty(kClassProperty, name);
  if (!kept) new ClassNameKeeper(window);
  // Writes now only if the native window exists; otherwise the keeper writes on WinIdChange.
  if (window.internalWinId()) WriteWmClass(window);
}

QString WindowClassName(const QWidget& window) {
  return window.property(kClassProperty).toString();
}

void RefuseMaximize(QWidget& window) {
  new MaximizeRefuser(window);
}

}  // namespace platform
