#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include "button_sheet.h"

namespace qz {
namespace {

using test::ButtonSheet;

class QzSpeedButtonEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet_.button->OnMouseEnter = [this](Component* s) {
      EXPECT_EQ(s, sheet_.button);
      ++entered_;
    };
    sheet_.button->OnMouseLeave = [this](Component*) { ++left_; };
    sheet_.Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet_.Window()));
    // Qt may tell the button the mouse is over it as the window comes up, wherever the
    // offscreen cursor happens to be; every test starts with the mouse outside.
    Leave();
    entered_ = left_ = 0;
  }

  // The events Qt sends a widget as the mouse crosses its edge.
  void Enter() {
    QWidget* w = sheet_.ButtonWidget();
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(w, &enter);
  }
  void Leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sheet_.ButtonWidget(), &leave);
  }

  ButtonSheet sheet_;
  int entered_ = 0, left_ = 0;
};

TEST_F(QzSpeedButtonEvents, EnterAndLeaveFireOncePerCrossing) {
  Enter();
  EXPECT_EQ(entered_, 1);
  sheet_.Grab();
  Enter();
  EXPECT_EQ(entered_, 1);
  EXPECT_EQ(left_, 0);
  Leave();
  EXPECT_EQ(left_, 1);
  sheet_.Grab();
  Leave();
  EXPECT_EQ(left_, 1);
  Enter();
  EXPECT_EQ(entered_, 2);
}

TEST_F(QzSpeedButtonEvents, CrossingsCountAlsoWhenThePaintClearedTheInheritedFlag) {
  // A flat button raises itself while the mouse is over it; a leave that comes while the
  // button is held leaves that flag set, and the next paint clears it.
  sheet_.button->SetFlat(true);
  Enter();
  QTest::mousePress(sheet_.ButtonWidget(), Qt::LeftButton, {}, QPoint(3, 3));
  Leave();
  EXPECT_EQ(left_, 1);
  sheet_.Grab();
  QTest::mouseRelease(sheet_.ButtonWidget(), Qt::LeftButton, {}, QPoint(40, 40));
  Leave();
  Enter();
  Enter();
  EXPECT_EQ(entered_, 2);
  // Raised again: the flat button's edge is back.
  EXPECT_EQ(ButtonSheet::At(sheet_.Grab(), 0, 0), test::kHighlight);
  Leave();
  EXPECT_EQ(left_, 2);
  EXPECT_EQ(ButtonSheet::At(sheet_.Grab(), 0, 0), test::kPaper);
}

TEST_F(QzSpeedButtonEvents, BrightStyleRisesAsTheMouseComesOver) {
  sheet_.button->SetStyle(TQzSpeedButtonStyle::QzsbBright);
  EXPECT_EQ(ButtonSheet::At(sheet_.Grab(), 0, 0), test::kPaper);
  Enter();
  EXPECT_EQ(ButtonSheet::At(sheet_.Grab(), 0, 0), test::kMix);
  Leave();
  EXPECT_EQ(ButtonSheet::At(sheet_.Grab(), 0, 0), test::kPaper);
}

TEST_F(QzSpeedButtonEvents, WndProcHandlerThatLeavesMessagesAloneChangesNothing) {
  int clicks = 0, downs = 0;
  std::vector<std::uint32_t> order;
  sheet_.button->OnClick = [&](Component*) { ++clicks; };
  sheet_.button->OnMouseDown = [&](Component*, TMouseButton, unsigned, int, int) { ++downs; };
  sheet_.button->OnWndProc = [&](Component* s, TMessage& m, bool& handled, const TWndMethod&) {
    EXPECT_EQ(s, sheet_.button);
    EXPECT_FALSE(handled);
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONUP) order.push_back(m.Msg);
  };
  QTest::mouseClick(sheet_.ButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  sheet_.button->OnWndProc = nullptr;
}

TEST_F(QzSpeedButtonEvents, WndProcHandlerCanStopOrForwardAMessage) {
  int clicks = 0, downs = 0;
  sheet_.button->OnClick = [&](Component*) { ++clicks; };
  sheet_.button->OnMouseDown = [&](Component*, TMouseButton, unsigned, int, int) { ++downs; };
  bool forward = false;
  sheet_.button->OnWndProc = [&](Component*, TMessage& m, bool& handled, const TWndMethod& next) {
    if (m.Msg != WM_LBUTTONDOWN) return;
    if (forward) next(m);
    handled = true;
  };
  QTest::mouseClick(sheet_.ButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(clicks, 0);
  forward = true;
  QTest::mouseClick(sheet_.ButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
  sheet_.button->OnWndProc = nullptr;
}

TEST_F(QzSpeedButtonEvents, GroupButtonsStayDownOneAtATime) {
  TQzSpeedButton other(nullptr, sheet_.Window());
  other.SetBounds(0, 0, 5, 5);
  for (TQzSpeedButton* b : {sheet_.button, &other}) b->SetGroupIndex(3);
  QTest::mouseClick(sheet_.ButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(sheet_.button->Down());
  QTest::mouseClick(other.Widget(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(other.Down());
  EXPECT_FALSE(sheet_.button->Down());
  // Without AllowAllUp the one that is down stays down.
  QTest::mouseClick(other.Widget(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(other.Down());
}

}  // namespace
}  // namespace qz
