/*
 * Checks TQzSpinButton, a pair of TQzSpeedButtons with up stacked above down, which report steps
 * through OnUpClick and OnDownClick. The fixture records up steps as positive and down steps as
 * negative in one list. It installs a HeldMouse whose cursor and left button the tests set, turns
 * themes off, and disables the spin's timer, so a tick happens only when TickAt calls the timer's
 * OnTimer handler itself. RunTicks then checks, tick by tick, the steps reported, the interval the
 * timer is set to and the timer's Tag, which together show how repeating speeds up as the cursor
 * moves away from the held button. Further tests cover pauses and factors out of range, ending a
 * spin, layout, default arrows, keys, focus, glyphs, copying a button's look and the sunken frame.
 */
#include "qz/spin_button/qz_spin_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "qz/base/environment.h"

namespace qz {
namespace {

struct HeldMouse : InputState {
  QPoint CursorPos() const override { return cursor; }
  QWidget* WidgetAt(QPoint) const override { return nullptr; }
  bool LeftButtonDown() const override { return left_down; }
  bool SpaceDown() const override { return false; }
  QPoint cursor;
  // Held by default, so a pressed button stays held from tick to tick until a test lets go.
  bool left_down = true;
};

// A spin button at (10, 10) of a shown window, themes off, its timer ticked only by the tests.
class QzSpinButton : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInputState(&input_);
    InstallThemeSwitch([] { return false; });
    window_ = std::make_unique<QWidget>();
    window_->resize(100, 100);
    spin_ = new TQzSpinButton(nullptr, window_.get());
    spin_->SetBounds(10, 10, 20, 25);
    // Kept off so that no real tick can arrive between the ticks a test makes.
    spin_->Timer().SetEnabled(false);
    spin_->OnUpClick = [this](TQzSpinButton* s, int n) {
      EXPECT_EQ(s, spin_);
      clicks_.push_back(n);
    };
    // Down steps are negated so one list records both directions.
    spin_->OnDownClick = [this](TQzSpinButton*, int n) { clicks_.push_back(-n); };
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    Component::Free(spin_);
    window_.reset();
    InstallThemeSwitch({});
    InstallInputState(nullptr);
  }

  void Press(TQzSpeedButton* b) {
    QTest::mousePress(b->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
  }
  // One timer tick with the cursor y pixels below the top of the held button.
  void TickAt(int y) {
    // The tick's y is measured from the held button's top, so the same offsets work for either
    // button; with nothing held, the spin's own top is used.
    const int top = spin_->HeldButton() ? spin_->HeldButton()->Widget()->y() : 0;
    // CursorPos is global, so the point is mapped from spin coordinates to the screen.
    input_.cursor = spin_->Widget()->mapToGlobal(QPoint(5, top + y));
    // Calls the timer's handler with the timer as sender, exactly as a real tick would.
    spin_->Timer().OnTimer()(spin_->Timer());
  }

  HeldMouse input_;
  std::unique_ptr<QWidget> window_;
  TQzSpinButton* spin_ = nullptr;
  std::vector<int> clicks_;
};

struct Tick {
  int y;
  int fired;  // steps reported, 0 for none
  std::uint32_t interval;
  // The Tag the timer holds after the tick; in the tables the next tick at a fast speed reports
  // that Tag plus one step, e.g. Tag 2 gives 3 steps.
  std::intptr_t tag;
};

// Runs the ticks in order, checking what each reports and how it sets the timer.
void RunTicks(const std::vector<Tick>& ticks, const std::function<void(int)>& tick_at,
              std::vector<int>& clicks, TQzTimer& timer, int sign) {
  for (const Tick& k : ticks) {
    clicks.clear();
    tick_at(k.y);
    // An expected count of 0 means the tick must report nothing at all, not a step of 0.
    EXPECT_EQ(clicks, k.fired ? std::vector<int>{sign * k.fired} : std::vector<int>{}) << k.y;
    EXPECT_EQ(timer.Interval(), k.interval) << k.y;
    EXPECT_EQ(timer.Tag(), k.tag) << k.y;
  }
}

TEST_F(QzSpinButton, UpButtonRepeatsFasterTheFurtherTheCursorIsAbove) {
  // The press reports one step at once and waits the 400 ms initial pause before the first tick.
  Press(spin_->UpButton());
  EXPECT_EQ(clicks_, std::vector<int>{1});
  EXPECT_EQ(spin_->Timer().Interval(), 400u);
  // Inside the button the interval is the 100 ms repeat pause; the expected values fit K = (2 +
  // pixels beyond the edge / 15)^2, e.g. 15 pixels gives 9 and 100 / 9 = 11 ms, while from K = 16
  // the interval stays at 15 ms and the Tag carries the extra steps instead.
  RunTicks(
      {
          {5, 1, 100, 0},   // inside: every 100 ms
          {-1, 1, 25, 0},   // one pixel above: K = 4
          {-15, 1, 11, 0},  // K = 9
          {-29, 1, 11, 0},  // still K = 9
          {-30, 1, 15, 2},  // K = 16: 15 ms ticks, the next reports 3
          {-30, 3, 15, 2},  //
          {-45, 3, 15, 4},  // K = 25
          {-60, 5, 15, 5},  // K = 36
          {13, 0, 100, 0},  // on the down button: no clicks, the timer goes on
          {12, 1, 100, 0},  // back inside
      },
      [this](int y) { TickAt(y); }, clicks_, spin_->Timer(), 1);
}

TEST_F(QzSpinButton, DownButtonRepeatsFasterTheFurtherTheCursorIsBelow) {
  Press(spin_->DownButton());
  EXPECT_EQ(clicks_, std::vector<int>{-1});
  // y = h is one pixel below the down button, and y = -1 lies on the up button.
  const int h = spin_->DownButton()->Height();
  RunTicks(
      {
          {0, 1, 100, 0},
          {h, 1, 25, 0},
          {h + 15, 1, 11, 0},
          {h + 30, 1, 15, 2},
          {-1, 0, 100, 0},
      },
      [this](int y) { TickAt(y); }, clicks_, spin_->Timer(), -1);
}

TEST_F(QzSpinButton, WithoutSpinFactorTheSpinPausesOutsideTheButton) {
  // With a factor of 0 the spin never speeds up: a tick reports a step only while the cursor is on
  // the held button and the spin has seen the mouse enter, and a tick elsewhere reports nothing
  // but keeps the 100 ms interval.
  spin_->SetSpinFactor(0);
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(spin_->Widget(), &enter);
  Press(spin_->UpButton());
  RunTicks(
      {{5, 1, 100, 0}, {-40, 0, 100, 0}, {5, 1, 100, 0}}, [this](int y) { TickAt(y); }, clicks_,
      spin_->Timer(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(spin_->Widget(), &leave);
  // After the mouse leaves the spin, even a tick inside the button reports nothing.
  RunTicks(
      {{5, 0, 100, 0}}, [this](int y) { TickAt(y); }, clicks_, spin_->Timer(), 1);
}

TEST_F(QzSpinButton, PausesAndFactorsOutOfRangeGiveBoundedTiming) {
  const struct {
    const char* name;
    int repeat_pause, spin_factor;
    std::vector<Tick> ticks;
  } cases[] = {
      // A pause below 1 ms counts as 1 ms: 15 steps to a 15 ms tick.
      {"pause 0", 0, 15, {{5, 1, 15, 15}, {5, 16, 15, 15}}},
      {"negative pause", -100, 15, {{5, 1, 15, 15}, {5, 16, 15, 15}}},
      // Far beyond the button with a small factor: the steps per tick stop at the cap.
      {"far away", 100, 1, {{-100000, 1, 15, 999}, {-100000, 1000, 15, 999}}},
  };
  // Each case is released at its end, so the next Press starts a fresh hold.
  for (const auto& c : cases) {
    spin_->SetRepeatPause(c.repeat_pause);
    spin_->SetSpinFactor(c.spin_factor);
    Press(spin_->UpButton());
    clicks_.clear();
    RunTicks(
        c.ticks, [this](int y) { TickAt(y); }, clicks_, spin_->Timer(), 1);
    QTest::mouseRelease(spin_->UpButton()->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
  }
}

// The setter clamps -5 to 0, so the unsigned timer interval becomes 0 instead of a huge value.
TEST_F(QzSpinButton, NegativeInitialPauseIsClampedNotWrapped) {
  spin_->SetInitRepeatPause(-5);
  EXPECT_EQ(spin_->InitRepeatPause(), 0);
  Press(spin_->UpButton());
  EXPECT_EQ(spin_->Timer().Interval(), 0u);
}

TEST_F(QzSpinButton, ClickWithoutHoldingGivesOneStep) {
  // Press and release come together, so the hold ends before any tick: one step, timer stopped, no
  // held button.
  QTest::mouseClick(spin_->UpButton()->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(clicks_, std::vector<int>{1});
  EXPECT_EQ(spin_->Timer().Interval(), 0u);
  EXPECT_EQ(spin_->HeldButton(), nullptr);
}

TEST_F(QzSpinButton, SpinEndsOnReleaseOutsideOrWhenATickFindsTheButtonUp) {
  Press(spin_->UpButton());
  // Releasing at (60, 60), off the button, still ends the spin.
  QTest::mouseRelease(spin_->UpButton()->Widget(), Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_EQ(spin_->Timer().Interval(), 0u);
  EXPECT_EQ(spin_->HeldButton(), nullptr);

  Press(spin_->DownButton());
  clicks_.clear();
  // A tick that finds the left button up ends the spin without reporting a step.
  input_.left_down = false;
  TickAt(3);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(spin_->Timer().Interval(), 0u);
  EXPECT_EQ(spin_->HeldButton(), nullptr);
}

TEST_F(QzSpinButton, ButtonsStackUpAboveDown) {
  auto bounds = [](TQzSpeedButton* b) { return b->Widget()->geometry(); };
  // 25 pixels split into two 13-pixel buttons that overlap by one row, with the down button at 12;
  // flat buttons do not overlap, so they get 13 and 12; at height 40 each button gets 20.
  EXPECT_EQ(bounds(spin_->UpButton()), QRect(0, 0, 20, 13));
  EXPECT_EQ(bounds(spin_->DownButton()), QRect(0, 12, 20, 13));
  spin_->SetFlat(true);
  EXPECT_EQ(bounds(spin_->UpButton()), QRect(0, 0, 20, 13));
  EXPECT_EQ(bounds(spin_->DownButton()), QRect(0, 13, 20, 12));
  spin_->SetBounds(10, 10, 16, 40);
  EXPECT_EQ(bounds(spin_->DownButton()), QRect(0, 20, 16, 20));
}

TEST_F(QzSpinButton, DefaultArrowsAreLentForThePaintOnly) {
  spin_->SetFlat(true);
  const QImage img = window_->grab().toImage();
  // The up arrow's tip and the down arrow's tip, black on the button face.
  const QRect up = spin_->UpButton()->Widget()->geometry().translated(10, 10);
  const QRect down = spin_->DownButton()->Widget()->geometry().translated(10, 10);
  auto black_pixels = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == 0;
    }
    return n;
  };
  EXPECT_EQ(black_pixels(up), 16);
  EXPECT_EQ(black_pixels(down), 16);
  // The default arrows are drawn during the paint only, so each button's own Glyph is still empty
  // afterwards.
  EXPECT_TRUE(spin_->UpButton()->Glyph().Empty());
  EXPECT_TRUE(spin_->DownButton()->Glyph().Empty());
  // A glyph of its own is shown instead.
  Bitmap own(3, 3);
  for (int y = 0; y < 3; ++y) {
    // The 3 x 3 glyph is blue except its bottom-left pixel, which is white.
    for (int x = 0; x < 3; ++x) own.ScanLine(y)[x] = y == 2 && x == 0 ? 0xFFFFFF : 0x0000FF;
  }
  spin_->UpButton()->SetGlyph(own);
  const QImage with_own = window_->grab().toImage();
  int blue = 0, black = 0;
  for (int y = up.top(); y <= up.bottom(); ++y) {
    for (int x = up.left(); x <= up.right(); ++x) {
      blue += (with_own.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
      black += (with_own.pixel(x, y) & 0xFFFFFF) == 0;
    }
  }
  // Eight blue pixels show, and no black from the default arrow is left.
  EXPECT_EQ(blue, 8);
  EXPECT_EQ(black, 0);
}

TEST_F(QzSpinButton, ArrowKeysShowTheButtonsPressedWithoutClicks) {
  // The spin only takes focus and key events when it is a tab stop.
  spin_->SetTabStop(true);
  spin_->Widget()->setFocus();
  QTest::keyPress(spin_->Widget(), Qt::Key_Down);
  EXPECT_TRUE(spin_->DownKeyDown());
  EXPECT_TRUE(spin_->DownButton()->Pressed());
  EXPECT_EQ(spin_->FocusedButton(), spin_->DownButton());
  QTest::keyPress(spin_->Widget(), Qt::Key_Up);
  EXPECT_TRUE(spin_->UpKeyDown());
  // Up takes over from Down: only one arrow key counts as held at a time.
  EXPECT_FALSE(spin_->DownKeyDown());
  QTest::keyRelease(spin_->Widget(), Qt::Key_Up);
  EXPECT_FALSE(spin_->UpKeyDown());
  EXPECT_FALSE(spin_->UpButton()->Pressed());
  // Space acts on the button last chosen.
  QTest::keyPress(spin_->Widget(), Qt::Key_Space);
  EXPECT_TRUE(spin_->UpKeyDown());
  QTest::keyRelease(spin_->Widget(), Qt::Key_Space);
  EXPECT_FALSE(spin_->UpKeyDown());
  // Keys only show a button pressed; no step reaches OnUpClick or OnDownClick, and the timer stays
  // off.
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(QzSpinButton, PressGivesTheFocusControlTheFocusAndItsFreeingClearsIt) {
  auto* edit = new QLineEdit(window_.get());
  edit->move(50, 50);
  edit->show();
  // The Control owns the line edit, so freeing it also frees the edit.
  auto* control = new Control(nullptr, edit, WidgetOwnership::Own, {});
  spin_->SetFocusControl(control);
  Press(spin_->UpButton());
  EXPECT_TRUE(edit->hasFocus());
  Component::Free(control);
  // Freeing the focus control clears the spin's pointer to it.
  EXPECT_EQ(spin_->FocusControl(), nullptr);
}

TEST_F(QzSpinButton, GlyphPropertiesReachTheButtons) {
  const Bitmap up_glyph(14, 6), down_glyph(21, 6);
  spin_->SetUpGlyph(up_glyph);
  spin_->SetUpNumGlyphs(2);
  spin_->SetDownGlyph(down_glyph);
  spin_->SetDownNumGlyphs(3);
  EXPECT_EQ(spin_->UpButton()->Glyph().Width(), 14);
  EXPECT_EQ(spin_->UpButton()->NumGlyphs(), 2);
  EXPECT_EQ(spin_->DownButton()->Glyph().Width(), 21);
  EXPECT_EQ(spin_->DownNumGlyphs(), 3);
  spin_->SetUpGlyph(Bitmap());
  EXPECT_TRUE(spin_->UpGlyph().Empty());
}

TEST_F(QzSpinButton, AssigningAButtonTakesItsLookAndKeepsTheSpinning) {
  TQzSpeedButton source(nullptr, nullptr);
  source.SetGlyph(Bitmap(7, 6));
  source.SetCaption("u");
  source.SetFlat(true);
  source.SetStyle(TQzSpeedButtonStyle::QzsbBright);
  source.SetHighlighted(true);
  const QRect before = spin_->UpButton()->Widget()->geometry();
  // Copies the source's glyph, caption, flatness, style and highlight onto the up button, but
  // keeps its bounds and its wiring to OnUpClick.
  spin_->SetUpButton(source);
  TQzSpeedButton* up = spin_->UpButton();
  EXPECT_EQ(up->Glyph().Width(), 7);
  EXPECT_EQ(up->Caption().toStdString(), "u");
  EXPECT_TRUE(up->Flat());
  EXPECT_TRUE(up->Highlighted());
  EXPECT_EQ(up->Style(), TQzSpeedButtonStyle::QzsbBright);
  EXPECT_FALSE(spin_->DownButton()->Flat());
  EXPECT_EQ(up->Widget()->geometry(), before);
  Press(up);
  QTest::mouseRelease(up->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
  // The copied button still reports a step on press, and the release adds no more.
  EXPECT_EQ(clicks_, std::vector<int>{1});
}

TEST_F(QzSpinButton, FramedButtonGetsASunkenFrameOnItsParent) {
  ASSERT_TRUE(spin_->Framed());
  const QColor shadow = ToQColor(ColorToRGB(clBtnShadow));
  const QColor light = ToQColor(ColorToRGB(clBtnHighlight));
  ASSERT_NE(shadow, light);
  // The button covers (10, 10)-(29, 34).
  const QPoint shadow_points[] = {{9, 9}, {20, 9}, {9, 30}};
  const QPoint light_points[] = {{30, 10}, {30, 35}, {20, 35}};
  QImage img = window_->grab().toImage();
  for (QPoint p : shadow_points) EXPECT_EQ(img.pixelColor(p), shadow) << p.x() << "," << p.y();
  for (QPoint p : light_points) EXPECT_EQ(img.pixelColor(p), light) << p.x() << "," << p.y();
  spin_->SetFramed(false);
  img = window_->grab().toImage();
  // With no frame, the frame pixels must match the window's own background, sampled at (50, 50)
  // away from any control.
  const QColor back = img.pixelColor(50, 50);
  for (QPoint p : shadow_points) EXPECT_EQ(img.pixelColor(p), back);
  for (QPoint p : light_points) EXPECT_EQ(img.pixelColor(p), back);
}

}  // namespace
}  // namespace qz
