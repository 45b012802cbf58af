// What a window manager does to the program's windows, as Qt hears of it. A minimise of the
// program iconifies its main window and the dialogs that belong to it, and a restore maps them
// again; the platform reports each new window state as a window-system event, and Qt turns it
// into a spontaneous state change with a spontaneous hide or show event of the widget. Here
// each state is set on the platform window: the offscreen platform reports it back through
// the same window-system path, so the widgets receive what they receive under X11.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace test_support {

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
