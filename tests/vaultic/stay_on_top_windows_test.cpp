// The About box and the quick viewer stay on top, but never over the questions and dialogs
// the archive editor opens while they show.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>

#include "platform/qt_dialogs.h"
#include "support/modal_stacking.h"
#include "support/window_manager.h"
#include "vaultic/shared/about_box.h"
#include "vaultic/viewer/quick_view.h"
#include "window_fixture.h"

namespace {

using test_support::AskedOnTop;

class StayOnTopWindowsTest : public vaultic_test::WindowTest {
 protected:
  // The window on an archive of two entries, asking its questions in real boxes.
  std::unique_ptr<vaultic::TVaultic> StartWithBoxes() {
    const auto path = dir.path() / "game.lod";
    fixtures::WriteFile(path, fixtures::BuildLod({{"NOTES.TXT", {'a'}}, {"HERO.DEF", {7}}}));
    auto w = StartWith(boxes, {path.string()});
    boxes.set_parent(w.get());
    return w;
  }

  platform::QtDialogs boxes;
};

// With the About box and the viewer showing, each question or dialog comes up above both and
// active; once it is closed both are on top again, raised, the About box still moving and
// closed by a click.
TEST_F(StayOnTopWindowsTest, TheProgramsQuestionsComeUpAboveTheAboutBoxAndTheViewer) {
  auto w = StartWithBoxes();
  w->findChild<QAction*>("QuickView1")->trigger();
  w->findChild<QAction*>("About1")->trigger();
  QApplication::processEvents();
  vaultic::TForm4* about = w->findChild<vaultic::TForm4*>("Form4");
  QWidget* viewer = w->QuickView();
  ASSERT_TRUE(about->isVisible());
  ASSERT_TRUE(viewer->isVisible());
  ASSERT_TRUE(AskedOnTop(about));
  ASSERT_TRUE(AskedOnTop(viewer));

  struct Case {
    const char* command;
    QString title;
  };
  const Case cases[] = {
      {"Cut1", "Warning"},       // Delete: the program's own question
      {"Paste1", "Extract to"},  // Extract To: a folder dialog
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Select(*w, {0});
    test_support::RaiseCounter about_raised(about), viewer_raised(viewer);
    test_support::WhileModal seen;
    test_support::ObserveNextModal({about, viewer}, seen);
    w->findChild<QAction*>(c.command)->trigger();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_TRUE(seen.active);
    EXPECT_EQ(seen.on_top, (std::vector<bool>{false, false}));
    EXPECT_EQ(seen.visible, (std::vector<bool>{true, true}));
    EXPECT_TRUE(AskedOnTop(about));
    EXPECT_TRUE(AskedOnTop(viewer));
    EXPECT_GE(about_raised.raises, 1);
    EXPECT_GE(viewer_raised.raises, 1);
  }
  EXPECT_EQ(Rows(List(*w)), QStringList({"NOTES.TXT:10", "HERO.DEF:7"}));

  EXPECT_TRUE(about->Timer1()->isActive());
  test_support::ClickThroughWindow(about->Image1());
  EXPECT_FALSE(about->isVisible());
  EXPECT_TRUE(viewer->isVisible());
}

}  // namespace
