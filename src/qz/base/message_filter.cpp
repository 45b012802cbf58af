#include "qz/base/message_filter.h"

#include "qz/base/control.h"

namespace qz {

bool MessageFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_->Widget()) return false;
  return control_->Translate(event);
}

}  // namespace qz
