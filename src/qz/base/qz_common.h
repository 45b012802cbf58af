// Event types shared by the library's controls and controllers.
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

// A control's window procedure with its OnWndProc event in front: base runs when there is no
// handler or when the handler leaves handled false, and is what the handler's next calls.
inline void WndProcThroughEvent(const TQzWndProcEvent& handler, Component* sender, TMessage& msg,
                                const TWndMethod& base) {
  if (!handler) {
    base(msg);
    return;
  }
  bool handled = false;
  handler(sender, msg, handled, base);
  if (!handled) base(msg);
}

// A parameterless operation bound to its object.
using TQzProcedure = std::function<void()>;

}  // namespace qz
