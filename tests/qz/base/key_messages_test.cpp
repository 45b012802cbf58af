#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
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

TEST(QzKeyMessages, KeysTypedIntoAnEditableComboAreItsEditsMessages) {
  // The focus of an editable combo is the combo itself: a user's keys arrive there, and the
  // combo hands them to its edit past the edit's filters.
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  combo->addItems({"zero", "one", "two"});
  Control outer(nullptr, combo, WidgetOwnership::Attach, ClassNamesOf(combo));
  Control inner(nullptr, combo->lineEdit(), WidgetOwnership::Attach, {"TComboInnerEdit"});
  std::vector<std::uint32_t> outer_keys;
  std::vector<std::intptr_t> inner_keys;
  const TWndMethod outer_next = outer.WindowProc;
  outer.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_KEYDOWN || m.Msg == WM_CHAR) outer_keys.push_back(m.Msg);
    outer_next(m);
  };
  const TWndMethod inner_next = inner.WindowProc;
  inner.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_KEYDOWN) inner_keys.push_back(m.WParam);
    // Swallowed key-downs: Delete, and End, which the edit would take.
    if (m.Msg == WM_KEYDOWN && (m.WParam == VK_DELETE || m.WParam == VK_END)) return;
    // A swallowed character: '#'.
    if (m.Msg == WM_CHAR && m.WParam == '#') return;
    inner_next(m);
  };
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  combo->setFocus();
  QWidget* keys = QApplication::focusWidget();
  ASSERT_EQ(keys, combo);

  combo->setEditText("ab");
  combo->lineEdit()->setCursorPosition(0);
  test_support::ClickDelete(keys);
  QTest::keyClick(keys, Qt::Key_End);
  QTest::keyClicks(keys, "c#");
  EXPECT_EQ(combo->currentText().toStdString(), "cab");
  EXPECT_EQ(inner_keys, (std::vector<std::intptr_t>{VK_DELETE, VK_END, 'C', 0}));
  EXPECT_EQ(outer_keys, std::vector<std::uint32_t>{});
  // What the combo does with a key itself stays: Down moves to the next item.
  combo->setCurrentIndex(0);
  QTest::keyClick(keys, Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 1);
}

}  // namespace
}  // namespace qz
