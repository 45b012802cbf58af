#include "platform/stay_on_top.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <memory>

#include "platform/qt_dialogs.h"
#include "platform/show_step.h"
#include "qt_application.h"
#include "support/modal_stacking.h"

namespace {

using test_support::AskedOnTop;

// The program's main window with a tool window that stays on top, both shown, and the
// program's boxes centred on the main window.
class StayOnTopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_testing::EnsureApplication();
    main = std::make_unique<QWidget>();
    top = new QWidget(main.get(), Qt::Tool);
    platform::SetStayOnTop(*top);
    platform::SetShowStep(*top, [this] { ++shows; });
    main->show();
    top->show();
    QApplication::processEvents();
    dialogs.set_parent(main.get());
  }

  std::unique_ptr<QWidget> main;
  QWidget* top = nullptr;
  int shows = 0;
  platform::QtDialogs dialogs;
};

// A question asked while the window shows comes up above it and active; once it is answered
// the window is on top again, raised, and was never shown anew (its show step ran once).
TEST_F(StayOnTopTest, AQuestionComesUpAboveTheWindowWhichIsOnTopAgainAfterIt) {
  ASSERT_TRUE(AskedOnTop(top));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    test_support::RaiseCounter raised(top);
    test_support::WhileModal seen;
    test_support::ObserveNextModal({top}, seen);
    EXPECT_EQ(dialogs.MessageBox("Clear all data?", "Are you sure?", platform::Buttons::OKCancel),
              platform::idCancel);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Are you sure?");
    EXPECT_TRUE(seen.active);
    EXPECT_EQ(seen.on_top, std::vector<bool>{false});
    EXPECT_EQ(seen.visible, std::vector<bool>{true});
    EXPECT_TRUE(AskedOnTop(top));
    EXPECT_GE(raised.raises, 1);
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
  EXPECT_EQ(shows, 1);
}

// A question asked from another question keeps the window down until the last one is gone.
TEST_F(StayOnTopTest, TheWindowStaysDownUntilTheLastModalWindowCloses) {
  test_support::WhileModal inner;
  bool between = true;
  QTimer::singleShot(0, [&] {
    test_support::ObserveNextModal({top}, inner);
    dialogs.MessageBox("Second", "Second", platform::Buttons::OK);
    between = AskedOnTop(top);
    QApplication::activeModalWidget()->close();
  });
  dialogs.MessageBox("First", "First", platform::Buttons::OK);
  ASSERT_TRUE(inner.shown);
  EXPECT_EQ(inner.title, "Second");
  EXPECT_EQ(inner.on_top, std::vector<bool>{false});
  EXPECT_FALSE(between);
  EXPECT_TRUE(AskedOnTop(top));
}

// Shown while a modal window is up, the window comes up under it; a hidden window is not
// shown by a question that ends.
TEST_F(StayOnTopTest, AWindowShownUnderAQuestionWaitsAndAHiddenOneStaysHidden) {
  top->hide();
  QApplication::processEvents();
  bool on_top_when_shown = true;
  QTimer::singleShot(0, [&] {
    top->show();
    on_top_when_shown = AskedOnTop(top);
    top->hide();
    QApplication::activeModalWidget()->close();
  });
  dialogs.MessageBox("Busy", "Busy", platform::Buttons::OK);
  EXPECT_FALSE(on_top_when_shown);
  EXPECT_FALSE(top->isVisible());
  EXPECT_TRUE(AskedOnTop(top));
}

}  // namespace
