// The event filter that feeds a control's widget events to the control as messages.
#pragma once

#include <QObject>
#include <functional>

namespace qz {

class Control;

// Runs deliver, which delivers messages from inside Qt's event loop, where no error of a
// handler may cross: an error goes to the program's exception handling, and counts as the
// event handled (true).
bool DeliverInEventLoop(const std::function<bool()>& deliver) noexcept;

class MessageFilter : public QObject {
 public:
  explicit MessageFilter(Control* control) : control_(control) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Control* control_;
};

}  // namespace qz
