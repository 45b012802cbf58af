#include "platform/click_on_return.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace platform {

namespace {

// Lives as a child of its button and watches that button only.
class ReturnClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        static_cast<QAbstractButton*>(watched)->click();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void ClickOnReturn(QAbstractButton* button) {
  button->installEventFilter(new ReturnClicks(button));
}

}  // namespace platform
