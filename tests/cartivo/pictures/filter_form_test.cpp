/*
 * Tests of the picture filter dialog run modally with exec; each action is posted with a zero-time
 * single-shot timer so that it runs inside the dialog's own event loop once the dialog is shown.
 * The first test clicks each button, found by object name, or closes the window, and checks the
 * title, the window class name, the caption and Choice afterwards. The second gives a focused
 * button Return or Enter and checks both the exec result and Choice. Button1 and closing both
 * leave Choice at None, and Button1 makes exec return Rejected.
 */
#include "cartivo/pictures/filter_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/window_class.h"

namespace cartivo {
namespace {

struct ButtonCase {
  // An empty name is tested by its first character being '\0'.
  const char* button;  // empty: the dialog is closed instead
  const char* caption;
  PictureFilter filter;
};

TEST(FilterForm, EachButtonChoosesItsFilterAndClosingChoosesNone) {
  const ButtonCase cases[] = {
      {"Button1", "None", PictureFilter::None},
      {"Button2", "Pixelize", PictureFilter::Pixelize},
      {"Button3", "Scale x2", PictureFilter::ScaleX2},
      {"", "", PictureFilter::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    FilterForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Choose picture filter");
    EXPECT_EQ(platform::WindowClassName(form), "Cartivo Filter Form");
    // The form is the timer's context, so the lambda runs only while the form exists, after exec
    // has shown it.
    QTimer::singleShot(0, &form, [&] {
      ASSERT_TRUE(form.isVisible());
      if (*c.button == '\0') {
        form.close();
        return;
      }
      auto* button = form.findChild<QPushButton*>(c.button);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->text(), c.caption);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    form.exec();
    EXPECT_FALSE(form.isVisible());
    // Choice is read after exec returns, when the dialog is already hidden.
    EXPECT_EQ(form.Choice(), c.filter);
  }
}

// A focused button takes Return and Enter as a click, as it takes Space.
TEST(FilterForm, ReturnOnAFocusedButtonChoosesItsFilter) {
  struct Case {
    const char* button;
    Qt::Key key;
    PictureFilter filter;
    int result;
  };
  const Case cases[] = {
      {"Button2", Qt::Key_Return, PictureFilter::Pixelize, QDialog::Accepted},
      {"Button3", Qt::Key_Enter, PictureFilter::ScaleX2, QDialog::Accepted},
      {"Button1", Qt::Key_Return, PictureFilter::None, QDialog::Rejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    FilterForm form(nullptr);
    QTimer::singleShot(0, &form, [&] {
      // Keys reach the focused widget only in the active window, so activation is awaited before
      // focus is set.
      QApplication::setActiveWindow(&form);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      auto* button = form.findChild<QPushButton*>(c.button);
      button->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), button);
      QTest::keyClick(button, c.key);
      // Left open, the dialog is closed without a choice.
      if (form.isVisible()) {
        ADD_FAILURE() << "the key chose nothing";
        form.close();
      }
    });
    EXPECT_EQ(form.exec(), c.result);
    EXPECT_EQ(form.Choice(), c.filter);
  }
}

}  // namespace
}  // namespace cartivo
