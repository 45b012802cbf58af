#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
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

// A message as a procedure in front of the control sees it.
struct Seen {
  std::uint32_t msg;
  std::intptr_t wparam;
  bool operator==(const Seen&) const = default;
};

// The clipboard keys as X11 gives them (Ctrl with a letter types its control code) and as Qt
// makes them (with the letter).
struct ClipboardKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QString text;
};
const ClipboardKey kCtrlV = {"ctrl+v", Qt::Key_V, Qt::ControlModifier, QString(QChar(22))};
const ClipboardKey kCtrlVAsQtMakesIt = {"ctrl+v as Qt makes it", Qt::Key_V, Qt::ControlModifier,
                                        "v"};
const ClipboardKey kCtrlX = {"ctrl+x", Qt::Key_X, Qt::ControlModifier, QString(QChar(24))};
const ClipboardKey kCtrlC = {"ctrl+c", Qt::Key_C, Qt::ControlModifier, QString(QChar(3))};
const ClipboardKey kShiftInsert = {"shift+insert", Qt::Key_Insert, Qt::ShiftModifier, {}};
const ClipboardKey kShiftDelete = {"shift+delete", Qt::Key_Delete, Qt::ShiftModifier,
                                   QString(QChar(0x7F))};
const ClipboardKey kCtrlInsert = {"ctrl+insert", Qt::Key_Insert, Qt::ControlModifier, {}};

void Press(QWidget* widget, const ClipboardKey& k) {
  QKeyEvent press(QEvent::KeyPress, k.key, k.mods, k.text);
  QApplication::sendEvent(widget, &press);
}

TEST(QzKeyMessages, ClipboardKeysComeAsKeysFirstAndTheirWidgetHandlingSendsTheClipboardMessage) {
  const struct Case {
    ClipboardKey key;
    std::vector<Seen> seen;
    const char* text;       // the edit's text after the key, from "abc" selected
    const char* clipboard;  // the clipboard's text after the key, from "77"
  } cases[] = {
      {kCtrlV, {{WM_KEYDOWN, 'V'}, {WM_CHAR, 22}, {WM_PASTE, 0}}, "77", "77"},
      {kCtrlVAsQtMakesIt, {{WM_KEYDOWN, 'V'}, {WM_CHAR, 22}, {WM_PASTE, 0}}, "77", "77"},
      {kCtrlX, {{WM_KEYDOWN, 'X'}, {WM_CHAR, 24}, {WM_CUT, 0}}, "", "abc"},
      {kCtrlC, {{WM_KEYDOWN, 'C'}, {WM_CHAR, 3}, {WM_COPY, 0}}, "abc", "abc"},
      {kShiftInsert, {{WM_KEYDOWN, VK_INSERT}, {WM_PASTE, 0}}, "77", "77"},
      {kShiftDelete, {{WM_KEYDOWN, VK_DELETE}, {WM_CUT, 0}}, "", "abc"},
      {kCtrlInsert, {{WM_KEYDOWN, VK_INSERT}, {WM_COPY, 0}}, "abc", "abc"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key.name);
    auto* edit = new QLineEdit("abc");
    Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
    std::vector<Seen> seen;
    const TWndMethod next = c.WindowProc;
    c.WindowProc = [next, &seen](TMessage& m) {
      if (m.Msg == WM_KEYDOWN || m.Msg == WM_CHAR || m.Msg == WM_CUT || m.Msg == WM_COPY ||
          m.Msg == WM_PASTE) {
        seen.push_back({m.Msg, m.WParam});
      }
      next(m);
    };
    QApplication::clipboard()->setText("77");
    edit->selectAll();
    Press(edit, k.key);
    EXPECT_EQ(seen, k.seen);
    EXPECT_EQ(edit->text().toStdString(), k.text);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), k.clipboard);
  }
}

TEST(QzKeyMessages, ASwallowedKeyDownStopsTheClipboardKeysThatHaveNoCharacter) {
  const struct Case {
    ClipboardKey key;
    bool swallow_chars;  // the procedure keeps the characters from the edit as well
    const char* text;    // the edit's text after the key, from "abc" selected
    const char* clipboard;
  } cases[] = {
      {kShiftInsert, false, "abc", "77"}, {kShiftDelete, false, "abc", "77"},
      {kCtrlInsert, false, "abc", "77"},  {kCtrlV, false, "77", "77"},
      {kCtrlX, false, "", "abc"},         {kCtrlV, true, "abc", "77"},
      {kCtrlX, true, "abc", "77"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.key.name << (k.swallow_chars ? " without chars" : ""));
    auto* edit = new QLineEdit("abc");
    Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
    const TWndMethod next = c.WindowProc;
    c.WindowProc = [next, &k](TMessage& m) {
      if (m.Msg == WM_KEYDOWN || (k.swallow_chars && m.Msg == WM_CHAR)) return;
      next(m);
    };
    QApplication::clipboard()->setText("77");
    edit->selectAll();
    Press(edit, k.key);
    EXPECT_EQ(edit->text().toStdString(), k.text);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), k.clipboard);
  }
}

TEST(QzKeyMessages, AClipboardKeySendsItsMessageOnceWhenTwoProceduresCallTheBase) {
  auto* edit = new QLineEdit("abc");
  Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
  int pastes = 0;
  const TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &c, &pastes](TMessage& m) {
    if (m.Msg == WM_PASTE) ++pastes;
    next(m);
    c.DefaultHandler(m);
  };
  QApplication::clipboard()->setText("77");
  edit->end(false);
  for (const ClipboardKey& k : {kCtrlV, kShiftInsert}) Press(edit, k);
  EXPECT_EQ(pastes, 2);
  EXPECT_EQ(edit->text().toStdString(), "abc7777");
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
