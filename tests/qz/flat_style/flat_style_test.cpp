/*
 * Tests TQzFlatStyle, which hooks the frameable controls on a form and keeps each control's state
 * bits (enabled, focused, mouse in, mouse down, space down) in its hook item's Data. It draws the
 * Frame painter's frame, or the FrameHotTrack painter's frame when the control is hot. The fixture
 * turns themes off, installs an input state with no mouse, builds a shown form with an edit, an
 * editable combo box and a list, and attaches the style last. Tests send enter, leave, key and
 * mouse events straight to widgets, then read the result from grabbed corner pixels (FrameOf) or
 * from the hook's Data (StateOf).
 */
#include "qz/flat_style/flat_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "qz/base/environment.h"
#include "qz/base/speed_button.h"
#include "qz/hooks/win_proc_man.h"

namespace qz {
namespace {

// Frame colours that no widget draws by itself.
constexpr TColor kNormal[4] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};
// Differs in every slot from kNormal, so FrameOf can tell the two frames apart by their corner
// pixels.
constexpr TColor kHot[4] = {0x800080, 0x008080, 0x808000, 0x404080};

// Reports the cursor far away, no widget under it and nothing pressed, so no control picks up
// mouse or key bits from the desktop when the style hooks it.
struct NoMouse : InputState {
  QPoint CursorPos() const override { return {-1000, -1000}; }
  QWidget* WidgetAt(QPoint) const override { return nullptr; }
  bool LeftButtonDown() const override { return false; }
  bool SpaceDown() const override { return false; }
};

// Colours are written before SetEnabled because a colour write enables the painter; the last call
// therefore decides the enabled state.
void Paint(TQzEditPainter& p, const TColor (&c)[4], bool enabled) {
  p.SetColor1(c[0]);
  p.SetColor2(c[1]);
  p.SetColor3(c[2]);
  p.SetColor4(c[3]);
  p.SetEnabled(enabled);
}

// A shown form with an edit, an editable combo box and a list under a flat style whose two
// painters draw distinct flat frames, themes off.
class FlatStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both are installed before the style exists, so its first reading of the desktop already uses
    // them.
    InstallThemeSwitch([] { return false; });
    InstallInputState(&input_);
    auto* fw = new QWidget;
    fw->resize(200, 120);
    form_ = new Control(nullptr, fw, WidgetOwnership::Own, {"TForm", "TCustomForm"});
    edit_ = Make(new QLineEdit(fw), {10, 10, 60, 22});
    auto* combo = new QComboBox(fw);
    combo->setEditable(true);
    combo_ = Make(combo, {80, 10, 80, 22});
    // The line edit inside the combo box, as a control of a class the style does not frame.
    inner_ = new Control(form_, combo->lineEdit(), WidgetOwnership::Attach, {"TComboInnerEdit"});
    auto* list = new QListWidget(fw);
    // A list box on the desktop has a two-pixel sunken edge outside its items, where the frame
    // goes.
    list->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Two pixels of edge give the two-line frame a place outside the items.
    list->setLineWidth(2);
    list_ = Make(list, {10, 40, 100, 60});
    style_ = new TQzFlatStyle(nullptr);
    Paint(style_->Frame(), kNormal, true);
    Paint(style_->FrameHotTrack(), kHot, true);
    // Attached after every control exists; tests that add controls or change the input state
    // toggle SetActive so the style looks at the form again.
    style_->SetControl(form_);
    fw->show();
    fw->activateWindow();
    // Focus and hot tracking tests need an active window, so setup stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fw));
    // The form keeps the focus, so that no target starts hot.
    fw->setFocusPolicy(Qt::StrongFocus);
    fw->setFocus();
  }
  void TearDown() override {
    // The style is freed while the form and the controls it hooks still exist.
    Component::Free(style_);
    Component::Free(form_);
    // Cleared so that later tests never reach this fixture's input_ after it is destroyed.
    InstallInputState(nullptr);
    InstallThemeSwitch({});
  }
  Control* Make(QWidget* w, QRect at) {
    w->setGeometry(at);
    return new Control(form_, w, WidgetOwnership::Own, ClassNamesOf(w));
  }

  // Which frame the control shows now: "hot", "normal", or "none" when neither frame's
  // corners are there.
  static std::string FrameOf(Control* c) {
    const QImage img = c->Widget()->grab().toImage();
    const int r = img.width() - 1, b = img.height() - 1;
    // Checks one pixel from each line and side: outer top-left (Color1), inner top-left (Color2),
    // inner bottom-right (Color3) and outer bottom-right (Color4).
    auto is = [&](const TColor(&k)[4]) {
      return PixelToColor(img.pixel(0, 0) & 0xFFFFFF) == k[0] &&
             PixelToColor(img.pixel(1, 1) & 0xFFFFFF) == k[1] &&
             PixelToColor(img.pixel(r - 1, b - 1) & 0xFFFFFF) == k[2] &&
             PixelToColor(img.pixel(r, b) & 0xFFFFFF) == k[3];
    };
    // Hot is tested first; "none" covers an undrawn frame and any mix of the two.
    return is(kHot) ? "hot" : is(kNormal) ? "normal" : "none";
  }
  static void Enter(QWidget* w) {
    // The local position (2, 2) lies inside the widget, and its global position is mapped from it.
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &e);
  }
  static void Leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
  }
  // Looks up the hook item this style registered on the control; -1 means the style did not hook
  // that control at all.
  std::int32_t StateOf(Control* c) {
    TQzWPMItem* item =
        TQzWinProcMan::GetWinProcMan(c)->FindWindowProcHook(style_->RegisteredHook());
    return item ? item->Data : -1;
  }

  NoMouse input_;
  Control* form_ = nullptr;
  Control* edit_ = nullptr;
  Control* combo_ = nullptr;
  Control* inner_ = nullptr;
  Control* list_ = nullptr;
  TQzFlatStyle* style_ = nullptr;
};

// Entering alone makes the frame hot, and leaving alone returns it to normal, for each of the
// three framed classes.
TEST_F(FlatStyleTest, MouseOverAControlMakesItsFrameHotUntilItLeaves) {
  for (Control* c : {edit_, combo_, list_}) {
    EXPECT_EQ(FrameOf(c), "normal") << c->ClassName();
    Enter(c->Widget());
    EXPECT_EQ(FrameOf(c), "hot") << c->ClassName();
    Leave(c->Widget());
    EXPECT_EQ(FrameOf(c), "normal") << c->ClassName();
  }
}

// Focus sets QzcsFocused and a hot frame; moving the focus to the list clears the bit on the edit
// and makes the list hot instead.
TEST_F(FlatStyleTest, FocusMakesTheFrameHotAndLosingItMakesItNormal) {
  edit_->Widget()->setFocus();
  ASSERT_TRUE(edit_->Focused());
  EXPECT_EQ(StateOf(edit_) & QzcsFocused, QzcsFocused);
  EXPECT_EQ(FrameOf(edit_), "hot");
  list_->Widget()->setFocus();
  EXPECT_EQ(StateOf(edit_) & QzcsFocused, 0);
  EXPECT_EQ(FrameOf(edit_), "normal");
  EXPECT_EQ(FrameOf(list_), "hot");
}

// While disabled, neither focus nor mouse entry gives a hot frame, and QzcsEnabled is clear in the
// state.
TEST_F(FlatStyleTest, DisabledControlIsNeverHot) {
  edit_->Widget()->setFocus();
  edit_->Widget()->setEnabled(false);
  Enter(edit_->Widget());
  EXPECT_EQ(StateOf(edit_) & QzcsEnabled, 0);
  EXPECT_EQ(FrameOf(edit_), "normal");
  edit_->Widget()->setEnabled(true);
  // Enabling again brings the hot frame back without any new focus or enter event.
  EXPECT_EQ(FrameOf(edit_), "hot");
}

// With the hot painter off, focus on the combo box and the mouse over the edit still show only the
// normal frame.
TEST_F(FlatStyleTest, WithTheHotFrameOffEveryTargetShowsTheNormalFrame) {
  style_->FrameHotTrack().SetEnabled(false);
  combo_->Widget()->setFocus();
  Enter(edit_->Widget());
  for (Control* c : {edit_, combo_, list_}) EXPECT_EQ(FrameOf(c), "normal") << c->ClassName();
}

// Leaving a child widget of the combo box must not clear the mouse-in bit of the combo box, which
// stays hot until it is left itself.
TEST_F(FlatStyleTest, MouseLeavingAControlInsideTheTargetLeavesTheTargetHot) {
  QWidget* inner = inner_->Widget();
  Enter(combo_->Widget());
  Enter(inner);
  Leave(inner);
  EXPECT_EQ(StateOf(combo_) & QzcsMouseIn, QzcsMouseIn);
  EXPECT_EQ(FrameOf(combo_), "hot");
  Leave(combo_->Widget());
  EXPECT_EQ(FrameOf(combo_), "normal");
}

TEST_F(FlatStyleTest, NothingIsDrawnWhenBothPaintersAreOff) {
  const QImage before = edit_->Widget()->grab().toImage();
  style_->SetActive(false);
  const QImage bare = edit_->Widget()->grab().toImage();
  style_->SetActive(true);
  // Makes sure the active style really changes the image, so the equality checks below mean
  // something.
  ASSERT_NE(before, bare);
  style_->Frame().SetEnabled(false);
  style_->FrameHotTrack().SetEnabled(false);
  Enter(edit_->Widget());
  EXPECT_EQ(edit_->Widget()->grab().toImage(), bare);
  Leave(edit_->Widget());
  EXPECT_EQ(edit_->Widget()->grab().toImage(), bare);
}

// Space and left-button presses only update state bits; the next grab triggers the paint, and
// OnPaint then sees both bits.
TEST_F(FlatStyleTest, SpaceAndLeftButtonChangeTheStateButDoNotRepaint) {
  edit_->Widget()->setFocus();
  std::vector<TQzControlState> painted;
  style_->OnPaint = [&](Component* sender, Control* target, Canvas& c, TQzControlState s,
                        const TQzPaintProc& default_paint) {
    EXPECT_EQ(sender, style_);
    painted.push_back(s);
    default_paint(target, c, s);
  };
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(edit_->Widget(), &space);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                    edit_->Widget()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(edit_->Widget(), &press);
  // No paint has happened from the two events alone.
  EXPECT_TRUE(painted.empty());
  EXPECT_EQ(FrameOf(edit_), "hot");
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back() & (QzcsSpaceDown | QzcsMouseDown), QzcsSpaceDown | QzcsMouseDown);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(edit_->Widget(), &up);
  // Releasing space clears its bit again.
  EXPECT_EQ(StateOf(edit_) & QzcsSpaceDown, 0);
}

// SetFrame and SetFrameHotTrack take the other painter's style and colours but keep their own
// OnChange, so later writes never reach a handler of the other painter, which is already out of
// scope.
TEST_F(FlatStyleTest, ReplacingAPainterTakesItsSettingsButNotItsChangeHandler) {
  int other_owner_changes = 0;
  {
    TQzEditPainter other;
    other.SetPaintStyle(TQzEditPaintStyle::QzepsRelief);
    Paint(other, kHot, true);
    other.OnChange = [&](TQzEditPainter*) { ++other_owner_changes; };
    style_->SetFrame(other);
    style_->SetFrameHotTrack(other);
  }
  // Reset so that reports made while other was being set up are not counted.
  other_owner_changes = 0;
  EXPECT_EQ(style_->Frame().PaintStyle(), TQzEditPaintStyle::QzepsRelief);
  EXPECT_EQ(style_->Frame().Color4(), kHot[3]);
  style_->Frame().SetColor1(kNormal[0]);
  style_->FrameHotTrack().SetColor1(kNormal[0]);
  EXPECT_EQ(other_owner_changes, 0);
}

// By default the style skips spin edits, extended combo boxes and controls without their own
// window, and it never frames the combo box's inner edit either.
TEST_F(FlatStyleTest, DefaultsSkipSpinEditsExtendedCombosAndControlsWithoutAWindow) {
  QWidget* fw = form_->Widget();
  Control* spin =
      new Control(form_, new QLineEdit(fw), WidgetOwnership::Own, {"TQzSpinEdit", "TCustomEdit"});
  Control* combo_ex = new Control(form_, new QComboBox(fw), WidgetOwnership::Own,
                                  {"TCustomComboBoxEx", "TCustomComboBox", "TCustomCombo"});
  auto* graphic = new SpeedButton(form_, fw, {"TCustomEdit"});
  // Toggling makes the style look again, now including the controls added above.
  style_->SetActive(false);
  style_->SetActive(true);
  for (Control* c : {spin, combo_ex, static_cast<Control*>(graphic)}) {
    EXPECT_EQ(StateOf(c), -1) << c->ClassName();
  }
  for (Control* c : {edit_, combo_, list_}) EXPECT_NE(StateOf(c), -1) << c->ClassName();
  EXPECT_EQ(StateOf(inner_), -1);
}

// When hooking, the style reads the state from the input state. The widget under the cursor counts
// as inside its framed parent, so the combo box gets MouseIn and, with the left button down,
// MouseDown. The focused edit gets Focused and SpaceDown, and the list gets only Enabled.
TEST_F(FlatStyleTest, HookReadsTheStateTheDesktopShows) {
  struct OverEdit : NoMouse {
    QWidget* target = nullptr;
    QWidget* WidgetAt(QPoint) const override { return target; }
    bool LeftButtonDown() const override { return true; }
    bool SpaceDown() const override { return true; }
  } over;
  // The cursor is over a widget inside the combo box, and the edit has the focus.
  over.target = inner_->Widget();
  InstallInputState(&over);
  edit_->Widget()->setFocus();
  style_->SetActive(false);
  style_->SetActive(true);
  EXPECT_EQ(StateOf(combo_), QzcsEnabled | QzcsMouseIn | QzcsMouseDown);
  EXPECT_EQ(StateOf(edit_), QzcsEnabled | QzcsFocused | QzcsSpaceDown);
  EXPECT_EQ(StateOf(list_), QzcsEnabled);
  // The fixture's input state is restored so that nothing reads the local over once the test body
  // ends.
  InstallInputState(&input_);
}

}  // namespace
}  // namespace qz
