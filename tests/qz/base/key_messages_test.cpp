#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "qz/base/control.h"
#include "qz/base/messages.h"
#include "qz/base/virtual_keys.h"
#include "support/x11_keys.h"

namespace qz {
namespace {

// Which message of a key press handed the key to the line edit, and what character came.
struct KeyRoute {
  std::vector<std::uint32_t> handed;  // messages whose base handling ran Qt's (result 1)
  std::vector<std::intptr_t> chars;   // WM_CHAR parameters
};

TEST(QzKeyMessages, KeysWithoutACharacterReachTheWidgetAtTheirKeyDown) {
  const struct Case {
    const char* name;
    Qt::Key key;
    QString text;  // as X11 gives it
    std::uint32_t handed_at;
    std::vector<std::intptr_t> chars;
  } cases[] = {
      // Delete has no character message, though Qt gives it the text 0x7F.
      {"delete", Qt::Key_Delete, QString(QChar(0x7F)), WM_KEYDOWN, {}},
      {"left", Qt::Key_Left, {}, WM_KEYDOWN, {}},
      {"home", Qt::Key_Home, {}, WM_KEYDOWN, {}},
      {"letter", Qt::Key_X, "x", WM_CHAR, {'x'}},
      {"backspace", Qt::Key_Backspace, QString(QChar(8)), WM_CHAR, {8}},
      {"enter", Qt::Key_Return, "\r", WM_CHAR, {13}},
      {"escape", Qt::Key_Escape, QString(QChar(27)), WM_CHAR, {27}},
      {"ctrl+a", Qt::Key_A, QString(QChar(1)), WM_CHAR, {1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* edit = new QLineEdit("abc");
    Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
    KeyRoute route;
    TWndMethod next = c.WindowProc;
    c.WindowProc = [next, &route](TMessage& m) {
      next(m);
      if (m.Msg == WM_CHAR) route.chars.push_back(m.WParam);
      if ((m.Msg == WM_KEYDOWN || m.Msg == WM_CHAR) && m.Result == 1) route.handed.push_back(m.Msg);
    };
    const Qt::KeyboardModifiers mods = k.key == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, k.key, mods, k.text);
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(route.handed, std::vector<std::uint32_t>{k.handed_at});
    EXPECT_EQ(route.chars, k.chars);
  }
}

TEST(QzKeyMessages, ProcedureThatSwallowsTheKeyDownOfDeleteStopsIt) {
  auto* edit = new QLineEdit("abc");
  Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next](TMessage& m) {
    if (m.Msg == WM_KEYDOWN && m.WParam == VK_DELETE) return;
    next(m);
  };
  edit->setCursorPosition(0);
  test_support::ClickDelete(edit);
  EXPECT_EQ(edit->text().toStdString(), "abc");
  // Keys with a character still come through their WM_CHAR.
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text().toStdString(), "ab");
}

}  // namespace
}  // namespace qz
