/*
 * Checks that an exception thrown from a control's WindowProc during a mouse press, a typed
 * character or a paint reaches the program's exception handler rather than leaving the event
 * dispatch. It also checks that InPaint is false after a failed paint and that the control and its
 * QLineEdit keep working afterwards. ErrorLog installs a recording handler for its lifetime and
 * puts back the previous one when it is destroyed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qz/base/control.h"
#include "qz/base/messages.h"
#include "qz/exception_handler.h"

namespace qz {
namespace {

// The messages of the errors the program's handler was given.
class ErrorLog {
 public:
  ErrorLog()
      : before_(SetExceptionHandler([this](std::exception_ptr e) {
          try {
            // Rethrowing is how the handler reads the message of a std::exception out of the
            // exception_ptr.
            std::rethrow_exception(e);
          } catch (const std::exception& x) {
            seen.emplace_back(x.what());
          }
        })) {}
  // Restores the handler that SetExceptionHandler returned in the constructor.
  ~ErrorLog() { SetExceptionHandler(before_); }
  std::vector<std::string> seen;

 private:
  ExceptionHandler before_;
};

TEST(QzHandlerErrors, AnErrorOfAHandlerGoesToTheProgramsHandlerAndTheControlGoesOn) {
  QWidget window;
  window.resize(120, 40);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(5, 5, 100, 24);
  Control c(nullptr, edit, WidgetOwnership::Attach, ClassNamesOf(edit));
  std::uint32_t failing = 0;
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &failing](TMessage& m) {
    // The message number in the text lets each case check that its own message was the one that
    // failed, e.g. "no " followed by WM_CHAR's value.
    if (m.Msg == failing) throw std::runtime_error("no " + std::to_string(m.Msg));
    next(m);
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ErrorLog log;
  const struct Case {
    std::uint32_t msg;
    std::function<void()> act;
  } cases[] = {
      {WM_LBUTTONDOWN, [&] { QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(3, 3)); }},
      {WM_CHAR, [&] { QTest::keyClick(edit, Qt::Key_Q); }},
      {WM_PAINT, [&] { edit->repaint(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.msg);
    log.seen.clear();
    failing = k.msg;
    k.act();
    EXPECT_EQ(log.seen, std::vector<std::string>{"no " + std::to_string(k.msg)});
    // A paint that throws part way must not leave the control believing it is still inside a
    // paint.
    EXPECT_FALSE(c.InPaint());
  }
  // The control still hears its messages and the widget still does its work.
  failing = 0;
  edit->clear();
  QTest::keyClicks(edit, "ok");
  EXPECT_EQ(edit->text().toStdString(), "ok");
  // Releases the button pressed in the WM_LBUTTONDOWN case, so no press stays held.
  QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(3, 3));
}

}  // namespace
}  // namespace qz
