// A form's show step: what a window does each time the program opens it (fill its fields
// from the settings, start its movement, render what it shows).
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs `step` each time the program shows `form` (show, exec, setVisible), before the form
// is painted. A window that the window system shows again after a minimise and restore keeps
// what the user left in it: Qt hands on every show the window manager causes (a restore, an
// iconified window mapped again) as a spontaneous event, and those never run the step. Given
// once per form.
void SetShowStep(QWidget& form, std::function<void()> step);

}  // namespace platform
