/*
 * Tests the about form, where each Timer1 tick moves two labels: the first tick puts Label1 at y
 * 4, Label2 always stays 24 below it, and Label1 never goes past 271 before turning back up.
 * Pressing F1 stops the timer, clicking the image hides the form, and showing it again restarts
 * the timer with Label1 back at 4.
 */
#include "vaultic/shared/about_box.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace {

TEST(AboutBoxTest, LabelsGlideFromTheTopAndTurnAtTheEnds) {
  vaultic::TForm4 box;
  EXPECT_FALSE(box.Image1()->pixmap().isNull());
  box.show();
  box.Timer1()->stop();  // ticks are driven by hand
  box.Timer1Timer();
  EXPECT_EQ(box.Label1()->y(), 4);
  EXPECT_EQ(box.Label2()->y(), 28);
  int lowest = 0;
  for (int i = 0; i < 300; ++i) {
    box.Timer1Timer();
    lowest = std::max(lowest, box.Label1()->y());
    EXPECT_EQ(box.Label2()->y(), box.Label1()->y() + 24);
  }
  EXPECT_EQ(lowest, 271);
  EXPECT_LT(box.Label1()->y(), 271);
}

TEST(AboutBoxTest, HelpStopsTheLabelsAndShowingAgainRestarts) {
  vaultic::TForm4 box;
  box.show();
  EXPECT_TRUE(box.Timer1()->isActive());
  QTest::keyClick(&box, Qt::Key_F1);
  EXPECT_FALSE(box.Timer1()->isActive());
  QTest::mouseClick(box.Image1(), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  // Ticks while hidden do not carry over: after show, the first tick again puts Label1 at 4.
  for (int i = 0; i < 50; ++i) box.Timer1Timer();
  box.show();
  EXPECT_TRUE(box.Timer1()->isActive());
  box.Timer1()->stop();
  box.Timer1Timer();
  EXPECT_EQ(box.Label1()->y(), 4);
}

}  // namespace
