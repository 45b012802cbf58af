// Acting on a modal dialog of the window as a user would: the test's steps run once the
// dialog is up, inside its own event loop, and the dialog is closed after them if they left
// it open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace vaultic_test {

// Runs steps on the next modal dialog of type D, once it is shown.
template <typename D>
void WhenShown(std::function<void(D&)> steps) {
  QTimer::singleShot(0, [steps = std::move(steps)] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no such dialog is shown";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    steps(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace vaultic_test
