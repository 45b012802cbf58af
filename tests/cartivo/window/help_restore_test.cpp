// The map reshaper's help window under a window manager: minimising the help takes the program
// down, and restoring the main window from the taskbar brings the help back on top of it, so
// that the program never sits behind a modal window the user cannot reach.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <fstream>

#include "cartivo/help/help_form.h"
#include "cartivo/window/main_form.h"
#include "packed_files.h"
#include "platform/scripted_dialogs.h"
#include "qz/speed_button/qz_speed_button.h"
#include "support/window_manager.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
using test_support::ClickThroughWindow;
using test_support::DeliverWindowEvents;
using test_support::MinimizeByWindowManager;
using test_support::RestoreByWindowManager;

class HelpRestoreTest : public ::testing::Test {
 protected:
  HelpRestoreTest() : form_({dialogs_, folder_.path().string() + "/", "gzip", "", MapRandom(7)}) {
    std::ofstream(folder_.path() / kHelpFileName, std::ios::binary) << "Hello\r\n";
    form_.show();
    form_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
  }
  ~HelpRestoreTest() override { delete form_.findChild<TForm3*>(); }

  // Clicks "Help" in the menu bar and waits for the help window.
  TForm3* OpenHelp() {
    auto* menu = form_.findChild<QMenuBar*>("MainMenu1");
    QAction* help = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->text() == "Help") help = a;
    }
    if (!help) return nullptr;
    ClickThroughWindow(menu, menu->actionGeometry(help).center());
    auto* form = form_.findChild<TForm3*>();
    if (!form || !QTest::qWaitForWindowExposed(form)) return nullptr;
    return form;
  }

  std::size_t OpenDialogsShown() const {
    std::size_t n = 0;
    for (const auto& s : dialogs_.shown()) n += s.kind == "open";
    return n;
  }

  TempFolder folder_;
  platform::ScriptedDialogs dialogs_;
  TForm1 form_;
};

TEST_F(HelpRestoreTest, RestoringTheMainWindowBringsTheMinimisedHelpBackOnTop) {
  QPointer<TForm3> help = OpenHelp();
  ASSERT_TRUE(help);
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));

  MinimizeByWindowManager(help);
  ASSERT_TRUE(help->isMinimized());
  ASSERT_TRUE(form_.isMinimized());

  RestoreByWindowManager(&form_);
  EXPECT_FALSE(form_.isMinimized());
  EXPECT_FALSE(help->isMinimized());
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(help));
  EXPECT_EQ(QApplication::activeWindow(), help.data());

  // While the help is open the main window's commands wait for it; once it is closed they act.
  ClickThroughWindow(form_.OpenButton()->Widget());
  EXPECT_EQ(OpenDialogsShown(), 0u);
  ClickThroughWindow(help->Button1());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(help);
  ClickThroughWindow(form_.OpenButton()->Widget());
  EXPECT_EQ(OpenDialogsShown(), 1u);
}

// The main window minimised on its own (from its title bar) while the help is open: restoring it
// must not leave the help underneath it.
TEST_F(HelpRestoreTest, RestoringTheMainWindowMinimisedAloneActivatesTheHelp) {
  QPointer<TForm3> help = OpenHelp();
  ASSERT_TRUE(help);
  MinimizeByWindowManager(&form_);
  ASSERT_TRUE(form_.isMinimized());

  RestoreByWindowManager(&form_);
  EXPECT_FALSE(form_.isMinimized());
  EXPECT_FALSE(help->isMinimized());
  EXPECT_TRUE(QTest::qWaitForWindowActive(help));
  EXPECT_EQ(QApplication::activeWindow(), help.data());
}

// Restoring the help from its own window-list entry brings the main window back beneath it.
TEST_F(HelpRestoreTest, RestoringTheHelpBringsTheMainWindowBackBeneathIt) {
  QPointer<TForm3> help = OpenHelp();
  ASSERT_TRUE(help);
  MinimizeByWindowManager(help);
  ASSERT_TRUE(form_.isMinimized());

  RestoreByWindowManager(help);
  EXPECT_FALSE(help->isMinimized());
  EXPECT_FALSE(form_.isMinimized());
  EXPECT_TRUE(form_.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(help));
  EXPECT_EQ(QApplication::activeWindow(), help.data());
}

}  // namespace
}  // namespace cartivo_test
