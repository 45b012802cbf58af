/*
 * Drives a TQzSpinEdit inside a shown, active window through key clicks, mouse clicks,
 * input-method events, its context menu and direct calls, and checks its text, value, beeps and
 * change events. The fixture builds one spin edit and a second QLineEdit, counts OnBeep and
 * OnChanged calls, and tears everything down after each test. Tests reach the field through
 * Edit(), so the embedded QLineEdit's text and the component's Value() are compared side by side.
 * Parsing, formatting, stepping, filtering, geometry and painting each get their own tests.
 */
#include "qz/spin_edit/qz_spin_edit.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "qz/base/environment.h"
#include "qz/edit_menu_support.h"

namespace qz {
namespace {

// The 32-bit extremes: reading and stepping saturate to these instead of wrapping, as the ReadCase
// and StepCase tables expect.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A spin edit and a second field in a shown, active window; beeps and reports counted.
class QzSpinEdit : public ::testing::Test {
 protected:
  // The final assertion stops the test if the window never becomes active, since Focus() and every
  // key test need the field to be able to take focus.
  void SetUp() override {
    // A theme switch that always answers false, installed before the spin edit is built; TearDown
    // installs an empty one so no later test inherits it.
    InstallThemeSwitch([] { return false; });
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 100);
    // Held as a raw pointer, not owned by window_; TearDown releases it with Component::Free.
    spin_ = new TQzSpinEdit(nullptr, window_.get());
    // Small text, so that the field's minimum height stays below the 22 pixels given here.
    QFont small = spin_->Widget()->font();
    small.setPixelSize(8);
    spin_->Widget()->setFont(small);
    // 80 by 22 pixels: the geometry tests derive the button's place and height from these numbers.
    spin_->Widget()->setGeometry(10, 10, 80, 22);
    // A focus target outside the spin edit, used to end an entry by losing focus; as a child of
    // the window it is deleted with it.
    other_ = new QLineEdit(window_.get());
    other_->setGeometry(10, 50, 80, 22);
    spin_->OnBeep = [this] { ++beeps_; };
    // Every change event must come from this spin edit; changed_ counts them so tests can tell a
    // commit from mere typing.
    spin_->OnChanged = [this](Component* s) {
      EXPECT_EQ(s, spin_);
      ++changed_;
    };
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override {
    // The spin edit is freed while its window still exists, and only then is the window dropped,
    // taking other_ with it.
    Component::Free(spin_);
    window_.reset();
    InstallThemeSwitch({});
  }

  QLineEdit* Edit() const { return spin_->Edit(); }
  std::string Text() const { return Edit()->text().toStdString(); }
  void Focus() {
    Edit()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Edit()->hasFocus());
  }
  // Types text into the focused field, one key at a time, as a user would.
  void Type(const char* text) {
    // One keyClicks call per character, so each character passes the filter on its own and each
    // refused one beeps once.
    for (const char* p = text; *p; ++p) QTest::keyClicks(Edit(), QString(QChar(*p)));
  }

  std::unique_ptr<QWidget> window_;
  TQzSpinEdit* spin_ = nullptr;
  QLineEdit* other_ = nullptr;
  int beeps_ = 0;
  int changed_ = 0;
};

// The button sits 2 pixels inside the top, bottom and right edges: at 80x22 it starts at 80 -
// kButtonWidth - 2 and is 22 - 4 = 18 high, and the right text margin reserves its width.
TEST_F(QzSpinEdit, StartsAtZeroWithTheButtonInsideTheRightEdge) {
  EXPECT_EQ(Text(), "0");
  EXPECT_EQ(spin_->Value(), 0);
  EXPECT_EQ(spin_->CountingSys(), 10);
  EXPECT_FALSE(Edit()->acceptDrops());
  EXPECT_FALSE(Edit()->dragEnabled());
  const QWidget* b = spin_->Button()->Widget();
  EXPECT_EQ(b->parentWidget(), spin_->Widget());
  EXPECT_EQ(b->geometry(),
            QRect(80 - TQzSpinEdit::kButtonWidth - 2, 2, TQzSpinEdit::kButtonWidth, 18));
  EXPECT_EQ(Edit()->textMargins().right(), TQzSpinEdit::kButtonWidth);
  // Resizing to 120x30 moves the button to 120 - kButtonWidth - 2 and stretches it to 30 - 4 = 26.
  spin_->Widget()->resize(120, 30);
  EXPECT_EQ(b->geometry(),
            QRect(120 - TQzSpinEdit::kButtonWidth - 2, 2, TQzSpinEdit::kButtonWidth, 26));
}

TEST_F(QzSpinEdit, NeverLowerThanItsTextNeeds) {
  QFont big = Edit()->font();
  big.setPixelSize(40);
  Edit()->setFont(big);
  // A 10-pixel height is asked for; what is checked is the widget's minimum height, not this
  // request.
  spin_->Widget()->resize(80, 10);
  // Forty-pixel text: its line height, a quarter of the smaller of it and the system font's,
  // four border lines and two pixels.
  const int text = QFontMetrics(big).height();
  const int system = QFontMetrics(QApplication::font()).height();
  EXPECT_EQ(spin_->Widget()->minimumHeight(), text + std::min(text, system) / 4 + 6);
  // Whatever the system font, the minimum never falls below the forty pixels of the text itself.
  EXPECT_GE(spin_->Widget()->minimumHeight(), 40);
}

TEST_F(QzSpinEdit, ResizingTheButtonPlacesItAgainAtTheRightEdge) {
  TQzSpinButton* button = spin_->Button();
  // Only the width of the requested bounds survives: the edit puts the button back at x = 80 - 20
  // - 2 = 58, y = 2, with height 22 - 4 = 18, and the text margin follows the new width.
  button->SetBounds(0, 0, 20, 10);
  EXPECT_EQ(button->Widget()->geometry(), QRect(80 - 20 - 2, 2, 20, 18));
  EXPECT_EQ(Edit()->textMargins().right(), 20);
  EXPECT_EQ(button->UpButton()->Widget()->height() + button->DownButton()->Widget()->height(),
            19);  // the two overlap by one pixel
  EXPECT_FALSE(button->InLayout());
}

TEST_F(QzSpinEdit, AssigningAButtonTakesItsSettingsAndKeepsItBoundToTheField) {
  TQzSpinButton source(nullptr, nullptr);
  source.SetInitRepeatPause(250);
  source.SetSpinFactor(0);
  source.SetFlat(true);
  // SetButton takes the source's pause, spin factor and flat settings; the button left in place
  // stays bound to spin_ as its FocusControl.
  spin_->SetButton(source);
  TQzSpinButton* button = spin_->Button();
  EXPECT_EQ(button->InitRepeatPause(), 250);
  EXPECT_EQ(button->SpinFactor(), 0);
  EXPECT_TRUE(button->Flat());
  EXPECT_EQ(button->FocusControl(), spin_);
  // QRect::right() is x + width - 1, so the button still ends 2 pixels inside the field: 80 - 2 -
  // 1 = 77.
  EXPECT_EQ(button->Widget()->geometry().right(), 80 - 3);
  // Calling the button's click handler with one step raises the value from 0 to 1, so the handler
  // still drives this field.
  button->OnUpClick(button, 1);
  EXPECT_EQ(spin_->Value(), 1);
}

struct ReadCase {
  int min, max, radix;
  const char* text;
  std::int32_t expected;
};

// Each case starts from the value 7, so the 12abc case shows that text which does not parse leaves
// the last value; an empty text gives 0, or the minimum once a range is set.
TEST_F(QzSpinEdit, ReadsTheTextClampedToTheRangeOrKeepsTheLastValue) {
  const ReadCase cases[] = {
      {0, 0, 10, "1000", 1000},
      {0, 900, 10, "1000", 900},
      {0, 900, 10, "", 0},
      {10, 900, 10, "", 10},
      {0, 0, 10, "12abc", 7},
      {0, 0, 10, "99999999999", kMax},
      {0, 900, 10, "99999999999", 900},
      {0, 0, 10, "-99999999999", kMin},
      {0, 0, 16, "ff", 255},
      {0, 0, 2, "101", 5},
      {0, 0, 36, "z", 35},
      {0, 0, 10, "-5", -5},
      {5, 5, 10, "3", 3},  // no range unless MinValue < MaxValue
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The range is switched off (0, 0) first, so SetValue(7) is not clamped by the previous case's
    // range before the new one is applied.
    spin_->SetMinValue(0);
    spin_->SetMaxValue(0);
    spin_->SetCountingSys(c.radix);
    spin_->SetValue(7);
    spin_->SetMinValue(c.min);
    spin_->SetMaxValue(c.max);
    // The text is set directly, as code would set it, and Value() reads it back: 99999999999 is
    // beyond 2147483647 and becomes kMax, or 900 under a 0..900 range.
    Edit()->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(spin_->Value(), c.expected);
  }
}

// Digits are grouped in threes from the right with the minus sign ahead of the first group;
// turning grouping off rewrites the shown text at once, and the separator is then refused as
// input.
TEST_F(QzSpinEdit, WritesInTheRadixWithTheSeparator) {
  spin_->SetThousands(true);
  spin_->SetThousandsSeparator(u',');
  spin_->SetValue(1234567);
  EXPECT_EQ(Text(), "1,234,567");
  EXPECT_EQ(spin_->Value(), 1234567);
  EXPECT_TRUE(spin_->IsValidChar(u','));
  spin_->SetValue(-1234);
  EXPECT_EQ(Text(), "-1,234");
  EXPECT_EQ(spin_->Value(), -1234);
  spin_->SetThousands(false);
  EXPECT_EQ(Text(), "-1234");
  EXPECT_FALSE(spin_->IsValidChar(u','));
}

// The value, not the text, survives a radix change: 255 shows as FF in base 16 and as 255 again in
// base 10.
TEST_F(QzSpinEdit, RadixSwitchKeepsTheValueAndDropsASeparatorThatBecameADigit) {
  spin_->SetCountingSys(16);
  spin_->SetValue(255);
  EXPECT_EQ(Text(), "FF");
  spin_->SetCountingSys(10);
  EXPECT_EQ(Text(), "255");
  // 37 and 1 lie outside the 2 to 36 used elsewhere here, and after both calls the radix is still
  // 10.
  spin_->SetCountingSys(37);
  spin_->SetCountingSys(1);
  EXPECT_EQ(spin_->CountingSys(), 10);

  spin_->SetCountingSys(16);
  // A separator that is a digit of the current radix is refused and left at 0: A is a digit in
  // base 16 but not in base 10.
  spin_->SetThousandsSeparator(u'A');
  EXPECT_EQ(spin_->ThousandsSeparator(), 0);
  spin_->SetCountingSys(10);
  spin_->SetThousandsSeparator(u'A');
  EXPECT_EQ(spin_->ThousandsSeparator(), u'A');
  // The minus sign is refused as a separator, so the earlier A stays.
  spin_->SetThousandsSeparator(u'-');
  EXPECT_EQ(spin_->ThousandsSeparator(), u'A');
  // Switching to base 16 makes A a digit, so the separator is cleared, while the value 255 is
  // kept.
  spin_->SetCountingSys(16);
  EXPECT_EQ(spin_->ThousandsSeparator(), 0);
  EXPECT_EQ(spin_->Value(), 255);
}

struct StepCase {
  std::int32_t start;
  int increment, steps;
  bool up;
  std::int32_t expected;
};

// Each step adds or subtracts increment times steps and saturates at kMin and kMax: 5 + 2 * 3 =
// 11, 5 - 2 * 3 = -1, and with a negative increment an up step goes down, 0 + 3 * -2000000000
// saturating to kMin.
TEST_F(QzSpinEdit, StepsSaturateAtBothEndsOfTheRange) {
  const StepCase cases[] = {
      {5, 3, 2, true, 11},
      {5, 3, 2, false, -1},
      {kMax - 10, 100, 1, true, kMax},
      {kMin + 10, 100, 1, false, kMin},
      {0, 2000000000, 1000, true, kMax},  // the product alone passes 32 bits
      {0, 2000000000, 1000, false, kMin},
      {0, -2000000000, 3, true, kMin},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.expected);
    spin_->SetIncrement(c.increment);
    spin_->SetValue(c.start);
    if (c.up) {
      spin_->StepUp(c.steps, false);
    } else {
      spin_->StepDown(c.steps, false);
    }
    EXPECT_EQ(spin_->Value(), c.expected);
  }
}

// Under a 0..900 range a step that would leave it stops at the bound: 890 + 18 = 908 gives 900,
// and 10 - 18 = -8 gives 0.
TEST_F(QzSpinEdit, StepsKeepToTheRange) {
  spin_->SetMinValue(0);
  spin_->SetMaxValue(900);
  spin_->SetIncrement(18);
  spin_->SetValue(890);
  spin_->StepUp(1, false);
  EXPECT_EQ(spin_->Value(), 900);
  spin_->SetValue(10);
  spin_->StepDown(1, false);
  EXPECT_EQ(spin_->Value(), 0);
}

// A button click of 3 steps moves 10 by 3 * 5 to 25 and fires OnUpClick once per step, but
// OnChanged only once for the whole click.
TEST_F(QzSpinEdit, ButtonStepsWithAnEventFireOncePerStep) {
  int ups = 0;
  spin_->OnUpClick = [&](Component*) { ++ups; };
  spin_->SetIncrement(5);
  spin_->SetValue(10);
  spin_->Button()->OnUpClick(spin_->Button(), 3);
  EXPECT_EQ(spin_->Value(), 25);
  EXPECT_EQ(ups, 3);
  EXPECT_EQ(changed_, 1);
  // Without a handler the step is silent and the value still moves.
  spin_->Button()->OnDownClick(spin_->Button(), 2);
  EXPECT_EQ(spin_->Value(), 15);
  EXPECT_EQ(changed_, 2);
}

// Code writes, typing and an Enter that finds nothing new do not count; an arrow key, Enter after
// typing, and loss of focus after typing each count once when the value changed.
TEST_F(QzSpinEdit, ChangedFiresOnlyWhenAnEntryCompletesWithANewValue) {
  spin_->SetValue(5);
  EXPECT_EQ(changed_, 0);  // written by code
  Focus();
  QTest::keyPress(Edit(), Qt::Key_Up);
  EXPECT_EQ(spin_->Value(), 6);
  EXPECT_EQ(changed_, 1);
  // UpKeyDown() follows the key: true between press and release.
  EXPECT_TRUE(spin_->Button()->UpKeyDown());
  QTest::keyRelease(Edit(), Qt::Key_Up);
  EXPECT_FALSE(spin_->Button()->UpKeyDown());
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(changed_, 1);  // the text already showed the value

  Edit()->selectAll();
  Type("100");
  EXPECT_EQ(changed_, 1);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(spin_->Value(), 100);
  EXPECT_EQ(changed_, 2);
  // A committed entry leaves its text selected, ready to be typed over.
  EXPECT_EQ(Edit()->selectedText().toStdString(), "100");

  Edit()->selectAll();
  // Leading zeros parse to 42; leaving the field commits it and rewrites the text as 42.
  Type("0042");
  other_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(spin_->Value(), 42);
  EXPECT_EQ(Text(), "42");
  EXPECT_EQ(changed_, 3);
}

// 99999999999 first saturates and is then clamped to 900; the text is rewritten as 900 and the
// change counts once.
TEST_F(QzSpinEdit, EnterClampsTypedTextToTheRange) {
  spin_->SetMinValue(0);
  spin_->SetMaxValue(900);
  Focus();
  Edit()->selectAll();
  Type("99999999999");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(Text(), "900");
  EXPECT_EQ(changed_, 1);
}

// In base 16, g, the space and z are refused with one beep each, while 1, the minus sign and F
// pass; deleting is not filtered.
TEST_F(QzSpinEdit, TypedCharactersPassTheFilter) {
  spin_->SetCountingSys(16);
  Focus();
  Edit()->selectAll();
  Type("1g-F z");
  EXPECT_EQ(Text(), "1-F");
  EXPECT_EQ(beeps_, 3);
  QTest::keyClick(Edit(), Qt::Key_Backspace);
  EXPECT_EQ(Text(), "1-");
}

// Read-only: each arrow key beeps instead of stepping and never marks the up key as held; Ctrl+X
// copies the selection but leaves the text, and a typed character beeps.
TEST_F(QzSpinEdit, ReadOnlyBeepsOnStepsAndCutOnlyCopies) {
  spin_->SetValue(12);
  spin_->SetReadOnly(true);
  Focus();
  QTest::keyClick(Edit(), Qt::Key_Up);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(spin_->Value(), 12);
  EXPECT_EQ(beeps_, 2);
  EXPECT_FALSE(spin_->Button()->UpKeyDown());
  EXPECT_EQ(changed_, 0);
  // A clipboard text other than 12, so the later check proves the cut copied.
  QApplication::clipboard()->setText("nothing");
  Edit()->selectAll();
  QTest::keyClick(Edit(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "12");
  Type("x");
  EXPECT_EQ(beeps_, 3);
}

// Editor off: a typed digit beeps and is refused, paste and backspace leave the text, but the
// arrow keys still step and report a change.
TEST_F(QzSpinEdit, WithoutTheEditorDigitsAndPasteAreRefusedButSpinningWorks) {
  spin_->SetEditorEnabled(false);
  spin_->SetValue(3);
  Focus();
  // Cursor at the end with no selection, so an accepted digit would be appended rather than
  // replace the text.
  Edit()->end(false);
  Type("4");
  EXPECT_EQ(Text(), "3");
  EXPECT_EQ(beeps_, 1);
  QApplication::clipboard()->setText("77");
  QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "3");
  QTest::keyClick(Edit(), Qt::Key_Backspace);
  EXPECT_EQ(Text(), "3");
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(spin_->Value(), 4);
  EXPECT_EQ(changed_, 1);
}

// Without the editor, Paste and Delete change nothing and Cut only copies; with it, all three act
// on the selected 12, and a paste from the menu puts in 77abc as it stands.
TEST_F(QzSpinEdit, TheContextMenuEditsOnlyWhereTheEditorIsEnabled) {
  const struct Case {
    bool editor;
    const char* item;
    const char* after;
    const char* clipboard;
  } cases[] = {
      {false, "&Paste", "12", "77abc"}, {false, "Cu&t", "12", "12"},
      {false, "Delete", "12", "77abc"}, {true, "&Paste", "77abc", "77abc"},
      {true, "Cu&t", "", "12"},         {true, "Delete", "", "77abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.item << (c.editor ? " with" : " without"));
    spin_->SetEditorEnabled(c.editor);
    spin_->SetValue(12);
    Edit()->selectAll();
    // The clipboard is reset each case, so a clipboard holding 12 afterwards proves that the item
    // copied.
    QApplication::clipboard()->setText("77abc");
    QMenu* menu = testing::OpenContextMenu(Edit(), QPoint(3, 3));
    ASSERT_NE(menu, nullptr);
    // Item texts carry Qt's & mnemonic markers as they appear in the menu.
    ASSERT_TRUE(testing::ChooseEditMenuItem(menu, c.item));
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
  }
}

// The middle button pastes X11's selection; offscreen has none, so there the test sees the
// route: Qt handles the release (result 1) only when the paste is allowed.
TEST_F(QzSpinEdit, AMiddleClickPastesOnlyWhereTheEditorIsEnabled) {
  // Without selection support the text checks are skipped and only the recorded WM_PASTE results
  // are compared.
  QClipboard* clipboard = QApplication::clipboard();
  const bool selection = clipboard->supportsSelection();
  std::vector<std::intptr_t> results;
  const TWndMethod next = spin_->WindowProc;
  // Wraps the window procedure: the original runs first, then each WM_PASTE's result is recorded;
  // the original is put back at the end.
  spin_->WindowProc = [next, &results](TMessage& m) {
    next(m);
    if (m.Msg == WM_PASTE) results.push_back(m.Result);
  };
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "with the editor" : "without the editor");
    spin_->SetEditorEnabled(editor);
    spin_->SetValue(12);
    if (selection) clipboard->setText("77abc", QClipboard::Selection);
    results.clear();
    QTest::mouseClick(Edit(), Qt::MiddleButton, {}, QPoint(3, 5));
    // Exactly one WM_PASTE per click, with result 1 only when the editor is enabled.
    EXPECT_EQ(results, std::vector<std::intptr_t>{editor ? 1 : 0});
    // The selection text lands ahead of 12, at the click point near the left edge.
    if (selection) EXPECT_EQ(Text(), editor ? "77abc12" : "12");
  }
  spin_->WindowProc = next;
}

// A committed input-method string is filtered like typed text: with grouping not switched on, the
// x and the comma are dropped, leaving 123.
TEST_F(QzSpinEdit, InputMethodTextPassesTheFilter) {
  Focus();
  Edit()->clear();
  QInputMethodEvent e;
  e.setCommitString("1x2,3");
  QApplication::sendEvent(Edit(), &e);
  EXPECT_EQ(Text(), "123");
}

// Messages with lParam 0 concern the field itself, and ones carrying the button's pointer concern
// its button; entering and leaving the button fires no extra events, so each count stays at one
// and the field stays hot until the field itself is left.
TEST_F(QzSpinEdit, MouseLeavingTheButtonKeepsTheFieldHot) {
  int enters = 0, leaves = 0;
  spin_->OnMouseEnter = [&](Component*) { ++enters; };
  spin_->OnMouseLeave = [&](Component*) { ++leaves; };
  spin_->Perform(CM_MOUSEENTER, 0, 0);
  spin_->Perform(CM_MOUSEENTER, 0, reinterpret_cast<std::intptr_t>(spin_->Button()));
  spin_->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<std::intptr_t>(spin_->Button()));
  EXPECT_TRUE(spin_->MouseInside());
  spin_->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(spin_->MouseInside());
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
}

TEST_F(QzSpinEdit, DrawsTheFlatFrameOverTheBorder) {
  // All four colours are red, so both checked pixels, one on the left edge and one on the top
  // edge, must be red whichever colour each edge takes.
  spin_->Frame().SetPaintStyle(TQzEditPaintStyle::QzepsFlat);
  spin_->Frame().SetColor1(clRed);
  spin_->Frame().SetColor2(clRed);
  spin_->Frame().SetColor3(clRed);
  spin_->Frame().SetColor4(clRed);
  ASSERT_TRUE(spin_->Frame().CanPaint());
  const QImage img = spin_->Widget()->grab().toImage();
  EXPECT_EQ(img.pixelColor(0, 5), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(40, 0), QColor(Qt::red));
}

}  // namespace
}  // namespace qz
