// The event filter that feeds a control's widget events to the control as messages.
#pragma once

#include <QObject>

namespace qz {

class Control;

class MessageFilter : public QObject {
 public:
  explicit MessageFilter(Control* control) : control_(control) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Control* control_;
};

}  // namespace qz
