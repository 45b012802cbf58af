// The object editor's help window under a window manager with "Tray Icon" unticked: minimising
// the help takes the program down, and restoring the main window from the taskbar brings the
// help back on top of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "cartivo/help/help_form.h"
#include "main_form_fixture.h"
#include "objara/window/start_show.h"
#include "support/window_manager.h"

namespace objara {
namespace {

using objara::testing::MainFormTest;
using test_support::ClickThroughWindow;
using test_support::MinimizeByWindowManager;
using test_support::RestoreByWindowManager;

std::size_t OpenDialogsShown(const platform::ScriptedDialogs& dialogs) {
  std::size_t n = 0;
  for (const auto& s : dialogs.shown()) n += s.kind == "open";
  return n;
}

TEST_F(MainFormTest, RestoringTheMainWindowBringsTheMinimisedHelpBackOnTop) {
  std::ofstream(folder_ / "ReadMe.txt") << "Help\r\n";
  TForm1& form = Make();
  form.Start(kShowNormal);
  ASSERT_FALSE(form.CheckBox20()->isChecked());
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ClickThroughWindow(form.findChild<QPushButton*>("Button1"));
  QPointer<cartivo::TForm2> help = form.findChild<cartivo::TForm2*>();
  ASSERT_TRUE(help);
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));

  MinimizeByWindowManager(help);
  ASSERT_TRUE(help->isMinimized());
  ASSERT_TRUE(form.isMinimized());

  RestoreByWindowManager(&form);
  EXPECT_FALSE(form.isMinimized());
  EXPECT_FALSE(help->isMinimized());
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(help));
  EXPECT_EQ(QApplication::activeWindow(), help.data());

  // The main window's buttons wait for the help; once it is closed they act.
  ClickThroughWindow(form.findChild<QPushButton*>("Button6"));
  EXPECT_EQ(OpenDialogsShown(dialogs_), 0u);
  ClickThroughWindow(help->Button1());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(help);
  EXPECT_FALSE(form.HelpOpen());
  ClickThroughWindow(form.findChild<QPushButton*>("Button6"));
  EXPECT_EQ(OpenDialogsShown(dialogs_), 1u);
}

}  // namespace
}  // namespace objara
