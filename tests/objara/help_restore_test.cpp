// The object editor's help window under a window manager without a tray to live in: minimising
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

// "Tray Icon" unticked, or ticked on a desktop without a tray (where the main window, too,
// only minimises): the help minimises the program, and a restore of the main window brings it
// back.
class HelpRestoreTest : public MainFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HelpRestoreTest, RestoringTheMainWindowBringsTheMinimisedHelpBackOnTop) {
  const bool ticked_without_tray = GetParam();
  std::ofstream(folder_ / "ReadMe.txt") << "Help\r\n";
  if (ticked_without_tray) tray_ = std::make_unique<testing::FakeTrayIcon>(false);
  TForm1& form = Make();
  form.Start(kShowNormal);
  if (ticked_without_tray) form.CheckBox20()->click();
  ASSERT_EQ(form.CheckBox20()->isChecked(), ticked_without_tray);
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

INSTANTIATE_TEST_SUITE_P(TrayIcon, HelpRestoreTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "TickedWithoutATray" : "Unticked");
                         });

}  // namespace
}  // namespace objara
