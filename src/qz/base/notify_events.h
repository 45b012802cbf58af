// Event types that carry only their sender, or a mouse button with its position.
#pragma once

#include <functional>

namespace qz {

class Component;

using TNotifyEvent = std::function<void(Component* sender)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// Shift holds the MK_ flags of the mouse message.
using TMouseEvent =
    std::function<void(Component* sender, TMouseButton button, unsigned shift, int x, int y)>;

}  // namespace qz
