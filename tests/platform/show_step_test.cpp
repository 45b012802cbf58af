#include "platform/show_step.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "qt_application.h"
#include "support/window_manager.h"

namespace {

// The step runs for each opening, whichever way the program opens the form, and for no show
// that a minimise and restore brings, whether the window manager or the program restores.
TEST(ShowStepTest, EachOpeningRunsTheStepARestoreDoesNot) {
  platform_testing::EnsureApplication();
  QWidget main;
  auto* form = new QDialog(&main);
  int steps = 0;
  platform::SetShowStep(*form, [&] { ++steps; });
  main.show();
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(steps, 1);

  EXPECT_TRUE(test_support::MinimiseAndRestoreProgram().contains(form));
  form->setWindowState(Qt::WindowMinimized);
  form->setWindowState(Qt::WindowNoState);
  QApplication::processEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(steps, 1);

  form->close();
  form->open();
  EXPECT_EQ(steps, 2);
  form->hide();
  form->setVisible(true);
  EXPECT_EQ(steps, 3);
}

}  // namespace
