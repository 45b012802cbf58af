/*
 * Checks the window helpers on plain widgets: a per-window class name that each widget keeps for
 * itself, set before or after the window shows, and a refusal to maximise that leaves minimising
 * alone. Each test first makes sure a QApplication exists, since widgets need one.
 */
#include "platform/window_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "qt_application.h"

namespace {

TEST(WindowClassTest, EachWindowKeepsItsOwnName) {
  platform_testing::EnsureApplication();
  QWidget main;
  QWidget help;
  // A window that was never given a name reads back empty.
  EXPECT_EQ(platform::WindowClassName(main), "");
  platform::SetWindowClassName(main, "Cartivo Main Form");
  platform::SetWindowClassName(help, "Cartivo Help Form");
  main.show();
  help.show();
  EXPECT_EQ(platform::WindowClassName(main), "Cartivo Main Form");
  EXPECT_EQ(platform::WindowClassName(help), "Cartivo Help Form");
  // Renaming after the window is shown takes effect at once.
  platform::SetWindowClassName(help, "Objara Help Form");
  EXPECT_EQ(platform::WindowClassName(help), "Objara Help Form");
}

TEST(WindowClassTest, MaximisingIsRefusedAndMinimisingIsNot) {
  platform_testing::EnsureApplication();
  QWidget window;
  platform::RefuseMaximize(window);
  window.resize(200, 100);
  window.show();
  // Processing events lets any state change the platform makes reach the widget before the check.
  // The size staying 200x100 shows that the maximise request left no trace.
  window.setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.size(), QSize(200, 100));

  window.showMaximized();
  QApplication::processEvents();
  EXPECT_FALSE(window.isMaximized());

  window.setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_TRUE(window.isMinimized());
}

}  // namespace
