#include "platform/show_step.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <utility>

namespace platform {

namespace {

// Lives as a child of its form and watches that form only.
class ShowStep : public QObject {
 public:
  ShowStep(QWidget& form, std::function<void()> step) : QObject(&form), step_(std::move(step)) {
    form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous()) step_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> step_;
};

}  // namespace

void SetShowStep(QWidget& form, std::function<void()> step) {
  new ShowStep(form, std::move(step));
}

}  // namespace platform
