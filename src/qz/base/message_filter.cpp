#include "qz/base/message_filter.h"

#include <exception>

#include "qz/base/control.h"
#include "qz/exception_handler.h"

namespace qz {

bool MessageFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_->Widget()) return false;
  // Here a Qt event becomes a message, and no error of a handler may cross Qt's event loop:
  // the program's exception handling shows it and the event counts as handled.
  try {
    return control_->Translate(event);
  } catch (...) {
    HandleException(std::current_exception());
    return true;
  }
}

}  // namespace qz
