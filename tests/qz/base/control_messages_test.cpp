/*
 * Tests how Control turns Qt events on its widget into Windows-style messages, runs them through
 * its WindowProc chain and hands them back to the widget. A procedure is chained by capturing the
 * previous WindowProc and calling it, so the one installed last runs first. A procedure that
 * returns without calling on keeps the event from the widget. The cases cover key and mouse
 * messages with their parameters, focus, nested sends, events with no message, clipboard messages,
 * class names, and the rule of one control per widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimerEvent>
#include <stdexcept>
#include <string>
#include <vector>

#include "qz/base/control.h"
#include "qz/base/messages.h"
#include "qz/base/virtual_keys.h"

namespace qz {
namespace {

// A widget that notes every event its own handling receives.
class NotingWidget : public QWidget {
 public:
  std::vector<QEvent::Type> seen;

 protected:
  // Records the event before handing it on, so an event that the control's handling keeps back
  // never appears here.
  bool event(QEvent* e) override {
    seen.push_back(e->type());
    return QWidget::event(e);
  }
};

// Puts a procedure in front of the control's current one; it notes each message before and
// after passing it on.
void Chain(Control& c, std::vector<std::string>& log, const std::string& name) {
  // The current procedure is captured by value, so replacing WindowProc later does not change what
  // this wrapper calls.
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &log, name](TMessage& m) {
    log.push_back(name + ">" + std::to_string(m.Msg));
    next(m);
    // Logged after the inner call, so the result shows what the procedures below it and the widget
    // set.
    log.push_back(name + "<" + std::to_string(m.Msg) + "=" + std::to_string(m.Result));
  };
}

TEST(QzControlMessages, KeyEventRunsThroughTwoProceduresIntoTheWidgetAndBack) {
  auto* edit = new QLineEdit;
  Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
  std::vector<std::string> log;
  // Installed second, outer runs first and finishes last.
  Chain(c, log, "inner");
  Chain(c, log, "outer");

  QTest::keyClick(edit, Qt::Key_X);

  EXPECT_EQ(edit->text(), "x");
  const std::string down = std::to_string(WM_KEYDOWN), chr = std::to_string(WM_CHAR),
                    up = std::to_string(WM_KEYUP);
  // The key-down leaves a key with text to its character message, which Qt handles (result 1).
  const std::vector<std::string> want = {
      "outer>" + down, "inner>" + down, "inner<" + down + "=0", "outer<" + down + "=0",
      "outer>" + chr,  "inner>" + chr,  "inner<" + chr + "=1",  "outer<" + chr + "=1",
      "outer>" + up,   "inner>" + up,   "inner<" + up + "=1",   "outer<" + up + "=1"};
  EXPECT_EQ(log, want);
}

TEST(QzControlMessages, ProcedureThatSwallowsCharacterKeepsItFromTheWidget) {
  auto* edit = new QLineEdit;
  Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next](TMessage& m) {
    // Returning without calling next ends handling, so the edit never gets this character. The
    // key-down and key-up messages of b still pass, since only WM_CHAR is matched.
    if (m.Msg == WM_CHAR && m.WParam == 'b') return;
    next(m);
  };
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(edit->text(), "ac");
}

TEST(QzControlMessages, MessagesCarryTheEventsParameters) {
  auto* w = new QWidget;
  w->resize(50, 40);
  Control c(nullptr, w, WidgetOwnership::Own, {});
  std::vector<TMessage> got;
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &got](TMessage& m) {
    got.push_back(m);
    next(m);
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    std::uint32_t msg;
    std::intptr_t wparam, lparam;
  };
  // MakeLParam packs x and y into one value. The release carries no button flag, and the resize
  // message carries the new size, not the old one. The timer message carries the timer id 5, and
  // WM_ENABLE carries 1 on enable and 0 on disable.
  const Case cases[] = {
      {"press", [&] { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(7, 9)); }, WM_LBUTTONDOWN,
       MK_LBUTTON, MakeLParam(7, 9)},
      {"release", [&] { QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(3, 4)); }, WM_LBUTTONUP,
       0, MakeLParam(3, 4)},
      {"double", [&] { QTest::mouseDClick(w, Qt::RightButton, {}, QPoint(1, 2)); },
       WM_RBUTTONDBLCLK, MK_RBUTTON, MakeLParam(1, 2)},
      {"space", [&] { QTest::keyPress(w, Qt::Key_Space); }, WM_KEYDOWN, VK_SPACE, 0},
      {"space up", [&] { QTest::keyRelease(w, Qt::Key_Space); }, WM_KEYUP, VK_SPACE, 0},
      {"resize",
       [&] {
         QResizeEvent e(QSize(21, 13), QSize(50, 40));
         QApplication::sendEvent(w, &e);
       },
       WM_SIZE, 0, MakeLParam(21, 13)},
      {"timer",
       [&] {
         QTimerEvent e(5);
         QApplication::sendEvent(w, &e);
       },
       WM_TIMER, 5, 0},
      {"disable", [&] { w->setEnabled(false); }, WM_ENABLE, 0, 0},
      {"enable", [&] { w->setEnabled(true); }, WM_ENABLE, 1, 0},
      {"enter",
       [&] {
         QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
         QApplication::sendEvent(w, &e);
       },
       CM_MOUSEENTER, 0, 0},
      {"leave",
       [&] {
         QEvent e(QEvent::Leave);
         QApplication::sendEvent(w, &e);
       },
       CM_MOUSELEAVE, 0, 0},
  };
  for (const Case& k : cases) {
    got.clear();
    k.act();
    // One event can bring more than one message, so the first message of the wanted kind is the
    // one checked.
    auto it =
        std::find_if(got.begin(), got.end(), [&](const TMessage& m) { return m.Msg == k.msg; });
    ASSERT_NE(it, got.end()) << k.name;
    EXPECT_EQ(it->WParam, k.wparam) << k.name;
    EXPECT_EQ(it->LParam, k.lparam) << k.name;
    // Messages made from Qt events keep a pointer to their event.
    EXPECT_NE(it->Event, nullptr) << k.name;
  }
}

TEST(QzControlMessages, FocusBringsEnterAndSetFocusAndLeavesWithKillFocusAndExit) {
  auto* w = new QWidget;
  Control c(nullptr, w, WidgetOwnership::Own, {});
  std::vector<std::uint32_t> got;
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &got](TMessage& m) {
    got.push_back(m.Msg);
    next(m);
  };
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QApplication::sendEvent(w, &in);
  QApplication::sendEvent(w, &out);
  // Focus in gives CM_ENTER before WM_SETFOCUS; focus out gives WM_KILLFOCUS before CM_EXIT.
  EXPECT_EQ(got, (std::vector<std::uint32_t>{CM_ENTER, WM_SETFOCUS, WM_KILLFOCUS, CM_EXIT}));
}

TEST(QzControlMessages, HandlerMaySendAnotherMessageWhileOneIsDelivered) {
  auto* w = new NotingWidget;
  Control c(nullptr, w, WidgetOwnership::Own, {});
  std::vector<std::string> log;
  Chain(c, log, "base");
  TWndMethod next = c.WindowProc;
  // A double click acts as a second press: the handler sends a press and stops the click.
  c.WindowProc = [next, &c](TMessage& m) {
    if (m.Msg == WM_LBUTTONDBLCLK) {
      // Perform runs the whole chain inside this call, and its result plus 5 becomes this
      // message's result.
      m.Result = c.Perform(WM_LBUTTONDOWN, 0, 0) + 5;
      return;
    }
    next(m);
  };
  QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(2, 2));
  const std::string dbl = std::to_string(WM_LBUTTONDBLCLK), down = std::to_string(WM_LBUTTONDOWN);
  // The double click never gets past the outer procedure, so base never logs it.
  EXPECT_EQ(std::count(log.begin(), log.end(), "base>" + dbl), 0);
  // The sent press has no Qt event, so the widget's own handling never sees a double click.
  EXPECT_EQ(std::count(w->seen.begin(), w->seen.end(), QEvent::MouseButtonDblClick), 0);
  // At least the press sent by Perform reaches base.
  EXPECT_GE(std::count(log.begin(), log.end(), "base>" + down), 1);
}

TEST(QzControlMessages, EventsWithoutMessageReachTheWidgetUntouched) {
  auto* w = new NotingWidget;
  Control c(nullptr, w, WidgetOwnership::Own, {});
  int messages = 0;
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &messages](TMessage& m) {
    ++messages;
    next(m);
  };
  // A newly registered type has no message of its own. It and ToolTipChange must pass straight to
  // the widget without running any procedure.
  const auto custom = static_cast<QEvent::Type>(QEvent::registerEventType());
  QEvent e(custom);
  QApplication::sendEvent(w, &e);
  QEvent tip(QEvent::ToolTipChange);
  QApplication::sendEvent(w, &tip);
  EXPECT_EQ(messages, 0);
  EXPECT_EQ(std::count(w->seen.begin(), w->seen.end(), custom), 1);
  EXPECT_EQ(std::count(w->seen.begin(), w->seen.end(), QEvent::ToolTipChange), 1);
}

TEST(QzControlMessages, EventReachesTheWidgetOnceWhenTwoProceduresCallTheBase) {
  auto* w = new NotingWidget;
  Control c(nullptr, w, WidgetOwnership::Own, {});
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &c](TMessage& m) {
    next(m);
    // Calling the base a second time must not deliver the Qt event again, so the widget sees the
    // press once.
    c.DefaultHandler(m);
  };
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(std::count(w->seen.begin(), w->seen.end(), QEvent::MouseButtonPress), 1);
}

TEST(QzControlMessages, ClipboardKeysAndSentClipboardMessagesReachTheEdit) {
  auto* edit = new QLineEdit("abc");
  Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
  std::vector<std::uint32_t> got;
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &got](TMessage& m) {
    got.push_back(m.Msg);
    next(m);
  };
  edit->selectAll();
  // The cut key sequence becomes a WM_CUT message, and the edit still cuts the text.
  QTest::keySequence(edit, QKeySequence::Cut);
  EXPECT_EQ(edit->text(), "");
  EXPECT_NE(std::find(got.begin(), got.end(), WM_CUT), got.end());
  // A sent WM_PASTE has no Qt event, yet it still pastes the cut text back from the clipboard.
  c.Perform(WM_PASTE, 0, 0);
  EXPECT_EQ(edit->text(), "abc");
}

TEST(QzControlMessages, ClassNamesFollowTheWidgetKind) {
  QLineEdit edit;
  Control c(nullptr, &edit, WidgetOwnership::Attach, ClassNamesOf(&edit));
  EXPECT_EQ(c.ClassNames(),
            (std::vector<std::string>{"TCustomEdit", "TWinControl", "TControl", "TComponent"}));
  EXPECT_TRUE(c.InheritsFrom("TWinControl"));
  EXPECT_FALSE(c.InheritsFrom("TCustomCombo"));
}

TEST(QzControlMessages, AWidgetTakesOneControlAtATime) {
  QLineEdit edit;
  Component owner(nullptr, {});
  {
    Control first(nullptr, &edit, WidgetOwnership::Attach, ClassNamesOf(&edit));
    // Two filters would both turn each event into messages.
    EXPECT_THROW(Control(&owner, &edit, WidgetOwnership::Attach, {}), std::logic_error);
    EXPECT_TRUE(owner.Components().empty());
    EXPECT_EQ(Control::Of(&edit), &first);
  }
  // Once first is gone its binding is released, and another control may take the widget.
  Control second(nullptr, &edit, WidgetOwnership::Attach, {});
  EXPECT_EQ(Control::Of(&edit), &second);
}

}  // namespace
}  // namespace qz
