// Message boxes and focus for the object editor's windows.
#pragma once

#include <string>

class QWidget;

namespace qz {

// Shows text in a message box without an owner window, with an empty caption and an OK
// button, and waits for it.
void ShowMessageText(const std::string& text);

// Gives the keyboard focus to control's window directly (the window is created first when it
// does not exist yet), bypassing the form's own focus bookkeeping.
void FocusControlHandle(QWidget& control);

}  // namespace qz
