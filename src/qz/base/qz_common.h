// Event types shared by the library's controls and controllers. Declarations only.
#pragma once

#include <functional>

#include "qz/base/messages.h"

namespace qz {

class Component;

// Sees a control's message before its default handling. Handled starts false; a handler that
// leaves it false lets the default handling run. NextWndProc continues with the window
// procedure the handler stands in front of.
using TQzWndProcEvent =
    std::function<void(Component* sender, TMessage& msg, bool& handled, const TWndMethod& next)>;

// A parameterless operation bound to its object.
using TQzProcedure = std::function<void()>;

}  // namespace qz
