// What a window's creation parameters and system-command handling gave the programs' forms:
// a class name of their own, by which other programs and the desktop tell the windows apart,
// and a window that is never maximised.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// Names the window's class. Under X11 it becomes the class part of the window's WM_CLASS (the
// instance part stays the program's name), set again whenever the native window is created,
// so two windows of one program can carry different names.
void SetWindowClassName(QWidget& window, const QString& name);
// The name given by SetWindowClassName; empty when none was given.
QString WindowClassName(const QWidget& window);

// A request to maximise the window, from the window manager or the program, is answered by
// going back to the state the window had.
void RefuseMaximize(QWidget& window);

}  // namespace platform
