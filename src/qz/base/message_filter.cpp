/*
 * Runs message delivery so that a handler's exception ends at the program's exception handler, and
 * turns only the control's own widget's events into messages.
 */
#include "qz/base/message_filter.h"

#include <exception>

#include "qz/base/control.h"
#include "qz/exception_handler.h"

namespace qz {

bool DeliverInEventLoop(const std::function<bool()>& deliver) noexcept {
  try {
    return deliver();
  } catch (...) {
    HandleException(std::current_exception());
    return true;
  }
}

bool MessageFilter::eventFilter(QObject* watched, QEvent* event) {
  // Any other watched object, or a widget already gone, leaves the event to Qt.
  if (watched != control_->Widget()) return false;
  // Here a Qt event becomes a message.
  return DeliverInEventLoop([&] { return control_->Translate(event); });
}

}  // namespace qz
