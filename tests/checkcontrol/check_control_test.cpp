/*
 * Drives TZuCheckControl through its setters, mouse and key events and Perform messages, then
 * checks its checked state, change events, size and window mask. Item builds a loose control with
 * a type, a group index and an optional log of OnChangeState calls, so the group tests can see
 * which items a selection clears and in what order. Shown puts an item on a shown 300 by 200
 * parent so that widget size, mask and focus can be read after each change. Group clearing only
 * happens once the parent has a native window, which is why several tests call winId first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "checkcontrol/check_control.h"

namespace checkcontrol {
namespace {

using Log = std::vector<std::pair<TZuCheckControl*, bool>>;

// The caller owns the returned item. A null log leaves OnChangeState unset. Otherwise each call
// records the sender and the new value in one shared vector, so the order of events across items
// can be compared as a whole.
std::unique_ptr<TZuCheckControl> Item(QWidget* parent, TZuCheckControlType type,
                                      std::uint32_t group, Log* log) {
  auto c = std::make_unique<TZuCheckControl>(nullptr, parent);
  c->SetControlType(type);
  c->SetGroupIndex(group);
  if (log) c->OnChangeState = [log](TZuCheckControl* s, bool v) { log->emplace_back(s, v); };
  return c;
}

TEST(CheckControlGroup, SelectingClearsOnlySetRadioItemsOfTheSameGroupAndParent) {
  QWidget parent;
  QWidget other_parent;
  // winId creates the native windows; a later test shows that before this, selecting an item
  // clears nothing in its group.
  parent.winId();
  other_parent.winId();
  Log log;
  auto a = Item(&parent, TZuCheckControlType::zucctSelect, 1, &log);
  auto b = Item(&parent, TZuCheckControlType::zucctSelect, 1, &log);
  auto c = Item(&parent, TZuCheckControlType::zucctSelect, 1, &log);
  auto other_group = Item(&parent, TZuCheckControlType::zucctSelect, 2, &log);
  auto check = Item(&parent, TZuCheckControlType::zucctCheck, 1, &log);
  auto elsewhere = Item(&other_parent, TZuCheckControlType::zucctSelect, 1, &log);
  a->SetChecked(true);
  other_group->SetChecked(true);
  check->SetChecked(true);
  elsewhere->SetChecked(true);
  // Clearing the log after setup leaves only the events that selecting b causes.
  log.clear();

  // b is a select item in group 1 on parent. a is set, so it is cleared. c was never set, so it
  // fires nothing. other_group has another index, check is a check item, and elsewhere has another
  // parent, so all three keep their state.
  b->SetChecked(true);

  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(c->Checked());
  EXPECT_TRUE(other_group->Checked());
  EXPECT_TRUE(check->Checked());
  EXPECT_TRUE(elsewhere->Checked());
  // The cleared item fires its own event before the selected one fires.
  EXPECT_EQ(log, (Log{{a.get(), false}, {b.get(), true}}));
}

TEST(CheckControlGroup, NothingIsClearedBeforeTheItemHasAParent) {
  QWidget parent;
  parent.winId();
  auto a = Item(&parent, TZuCheckControlType::zucctSelect, 0, nullptr);
  a->SetChecked(true);
  // b is checked while it has no parent and is only parented afterwards; being parented later does
  // not go back and clear a.
  auto b = Item(nullptr, TZuCheckControlType::zucctSelect, 0, nullptr);
  b->SetChecked(true);
  b->SetParentWidget(&parent);
  EXPECT_TRUE(a->Checked());
  EXPECT_TRUE(b->Checked());
}

TEST(CheckControlGroup, NothingIsClearedBeforeTheParentsWindowIsCreated) {
  QWidget parent;
  Log log;
  auto a = Item(&parent, TZuCheckControlType::zucctSelect, 0, &log);
  auto b = Item(&parent, TZuCheckControlType::zucctSelect, 0, &log);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_TRUE(a->Checked());
  EXPECT_EQ(log, (Log{{a.get(), true}, {b.get(), true}}));
  // Only after the native window exists does a fresh selection of a clear b. a is first unchecked
  // so that setting it true is a real change.
  parent.winId();
  a->SetChecked(false);
  a->SetChecked(true);
  EXPECT_FALSE(b->Checked());
}

// Only real value changes fire. False on a new item and a second true are both no-ops, leaving one
// event.
TEST(CheckControlGroup, WritingThePresentValueFiresNothing) {
  Log log;
  auto a = Item(nullptr, TZuCheckControlType::zucctCheck, 0, &log);
  a->SetChecked(false);
  EXPECT_TRUE(log.empty());
  a->SetChecked(true);
  a->SetChecked(true);
  EXPECT_EQ(log.size(), 1u);
}

TEST(CheckControlGroup, TurningACheckedItemIntoARadioItemClearsItsGroupSilently) {
  QWidget parent;
  parent.winId();
  Log log;
  auto a = Item(&parent, TZuCheckControlType::zucctSelect, 0, &log);
  auto b = Item(&parent, TZuCheckControlType::zucctCheck, 0, &log);
  a->SetChecked(true);
  b->SetChecked(true);
  log.clear();
  // Turning an already checked item into a select item clears the rest of its group. a fires
  // false, but b fires nothing because its own value does not change.
  b->SetControlType(TZuCheckControlType::zucctSelect);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(log, (Log{{a.get(), false}}));
}

// Angles are in tenths of a degree and are kept within one turn: 3600 becomes 0, 2700 wraps to
// -900, and -1800 is stored as 1800.
TEST(CheckControlProperties, TextAngleWriterNormalises) {
  TZuCheckControl c(nullptr, nullptr);
  const struct {
    int in, out;
  } cases[] = {{3600, 0}, {1800, 1800}, {-1800, 1800}, {900, 900}, {-900, -900}, {2700, -900}};
  for (const auto& k : cases) {
    c.SetTextAngle(k.in);
    EXPECT_EQ(c.TextAngle(), k.out) << k.in;
  }
}

// The window the user sees: a shown parent with the item on it.
struct Shown {
  QWidget parent;
  // Declared after parent, so the parent exists when the item is built, and members are destroyed
  // in reverse order, so the item goes first.
  TZuCheckControl item{nullptr, &parent};
  Shown() {
    parent.resize(300, 200);
    parent.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
  }
  QWidget* W() { return item.Widget(); }
  QPoint FieldPoint() {
    const Pt f = item.CurrentGeometry().layout.field_origin;
    // Aims 4 pixels into the check field from its top-left, so a press lands on the field and not
    // on the text.
    return QPoint(f.x + 4, f.y + 4);
  }
};

TEST(CheckControlAutoSize, OpaqueItemTakesFieldGapAndTextSize) {
  Shown s;
  s.item.SetTransparent(false);
  s.item.SetStyle(TZuCheckControlStyle::zuccsStyle1Small);
  const QFontMetrics fm(s.item.Font());
  // With auto size on, the width is a 16-pixel small field, a 4-pixel gap and the advance of the
  // default text CheckText. The height is the taller of the field and one text line.
  EXPECT_EQ(s.W()->width(), 16 + 4 + fm.horizontalAdvance("CheckText"));
  EXPECT_EQ(s.W()->height(), std::max(16, fm.height()));
  s.item.SetText("CheckText that is longer");
  EXPECT_EQ(s.W()->width(), 16 + 4 + fm.horizontalAdvance("CheckText that is longer"));
  // With auto size off, the width stays at the last automatic value even when the text shrinks to
  // x.
  s.item.SetAutoSize(false);
  s.item.SetText("x");
  EXPECT_EQ(s.W()->width(), 16 + 4 + fm.horizontalAdvance("CheckText that is longer"));
}

// The default item is transparent. Its mask covers the field from 0,0 to 15,15 and the text block
// from x 20 on, but not the gap between them.
TEST(CheckControlMask, TransparentItemShowsFieldAndTextButNotTheGap) {
  Shown s;
  const Geometry g = s.item.CurrentGeometry();
  const QRegion mask = s.W()->mask();
  EXPECT_TRUE(mask.contains(QPoint(0, 0)));
  EXPECT_TRUE(mask.contains(QPoint(15, 15)));
  EXPECT_FALSE(mask.contains(QPoint(17, 2)));  // the gap
  EXPECT_TRUE(mask.contains(QPoint(20 + g.block.x - 1, 1)));
  if (g.block.y > 16) {
    EXPECT_FALSE(mask.contains(QPoint(3, g.block.y - 1)));
  }
  // The widget's mask must equal WindowRegion exactly, so the region the item reports is the one
  // it applies.
  EXPECT_EQ(mask, s.item.WindowRegion());

  // Content changes follow at once: a turned text makes the text part tall and narrow.
  s.item.SetTextAngle(900);
  // After a quarter turn the box is tall, and its bottom-right pixel must already be inside the
  // mask without any resize.
  const Geometry t = s.item.CurrentGeometry();
  EXPECT_EQ(s.W()->mask(), s.item.WindowRegion());
  EXPECT_TRUE(s.W()->mask().contains(QPoint(20 + t.box.x - 1, t.box.y - 1)));

  s.item.SetTransparent(false);
  // An opaque item sets no mask, so the region is empty.
  EXPECT_TRUE(s.W()->mask().isEmpty());
}

TEST(CheckControlMask, ResizingRecomputesTheMask) {
  Shown s;
  s.item.SetAutoSize(false);
  s.item.SetTextFieldHorizontalAlign(TZuCheckControlTextHAlign::zuccthaRight);
  s.item.SetBounds(0, 0, 200, 40);
  EXPECT_EQ(s.W()->mask(), s.item.WindowRegion());
  // After SetBounds the mask matches WindowRegion for the new 200 by 40 frame, and the corner at
  // 199,39 lies outside it instead of the whole frame being shown.
  EXPECT_FALSE(s.W()->mask().contains(QPoint(199, 39)));
}

void Press(QWidget* w, QEvent::Type type, QPoint p) {
  // sendEvent delivers the event synchronously, so the handler has run by the time Press returns.
  QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Key(QWidget* w, QEvent::Type type, bool repeat) {
  // repeat marks an auto-repeated event, as Qt sends for a held key.
  QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, " ", repeat);
  QApplication::sendEvent(w, &e);
}

TEST(CheckControlInput, PressTogglesACheckItemAndADoubleClickIsASecondPress) {
  Shown s;
  int events = 0;
  s.item.OnChangeState = [&events](TZuCheckControl*, bool) { ++events; };
  Press(s.W(), QEvent::MouseButtonPress, s.FieldPoint());
  EXPECT_TRUE(s.item.Checked());
  EXPECT_TRUE(s.W()->hasFocus());
  // A double click counts as another press: it toggles the item back and fires a second event.
  Press(s.W(), QEvent::MouseButtonDblClick, s.FieldPoint());
  EXPECT_FALSE(s.item.Checked());
  EXPECT_EQ(events, 2);
}

TEST(CheckControlInput, PressSelectsARadioItemWithoutClearingIt) {
  Shown s;
  s.item.SetControlType(TZuCheckControlType::zucctSelect);
  Press(s.W(), QEvent::MouseButtonPress, s.FieldPoint());
  // A second press on a selected radio item leaves it checked.
  Press(s.W(), QEvent::MouseButtonPress, s.FieldPoint());
  EXPECT_TRUE(s.item.Checked());
}

TEST(CheckControlInput, SpaceActsOnReleaseAndIgnoresAutoRepeat) {
  Shown s;
  s.W()->setFocus();
  // A key press alone changes nothing. The action happens on release, and a release flagged as
  // repeat is ignored.
  Key(s.W(), QEvent::KeyPress, false);
  EXPECT_FALSE(s.item.Checked());
  Key(s.W(), QEvent::KeyRelease, true);  // held key: repeated release
  EXPECT_FALSE(s.item.Checked());
  Key(s.W(), QEvent::KeyRelease, false);
  EXPECT_TRUE(s.item.Checked());
}

TEST(CheckControlInput, DisabledItemIgnoresPressesSpaceAndDoubleClicks) {
  Shown s;
  s.item.SetEnabled(false);
  Press(s.W(), QEvent::MouseButtonPress, s.FieldPoint());
  Press(s.W(), QEvent::MouseButtonDblClick, s.FieldPoint());
  Key(s.W(), QEvent::KeyRelease, false);
  // Messages made by code as well: the item itself checks that it is enabled.
  s.item.Perform(qz::WM_LBUTTONDOWN, 0, 0);
  s.item.Perform(qz::WM_LBUTTONDBLCLK, 0, 0);
  s.item.Perform(qz::WM_KEYUP, 0x20, 0);
  EXPECT_FALSE(s.item.Checked());
}

}  // namespace
}  // namespace checkcontrol

namespace checkcontrol {
namespace {

// Text splits on line feed, CR LF and a lone CR. A final break adds no empty line, but an inner
// blank line is kept, and Text gives back the exact string that was set.
TEST(CheckControlProperties, TextMakesOneLineForEachLineBreakButNoneForAFinalBreak) {
  TZuCheckControl c(nullptr, nullptr);
  const struct Case {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\rc", {"a", "b", "c"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Case& k : cases) {
    c.SetText(k.text);
    EXPECT_EQ(c.TextLines(), k.lines) << k.text;
    EXPECT_EQ(c.Text().toStdString(), k.text);
  }
}

TEST(CheckControlProperties, AssignCopiesLookAndStateButNotAngleOrEvent) {
  QWidget parent;
  parent.winId();
  TZuCheckControl source(nullptr, &parent);
  source.SetText("Two\nlines");
  source.SetStyle(TZuCheckControlStyle::zuccsStyle3);
  source.SetControlType(TZuCheckControlType::zucctSelect);
  source.SetGroupIndex(7);
  source.SetTextAngle(900);
  source.SetChecked(true);
  TZuCheckControl target(nullptr, &parent);
  int events = 0;
  target.OnChangeState = [&events](TZuCheckControl*, bool) { ++events; };
  // Assign copies text, style, type, group and checked state, but the target keeps angle 0 and its
  // own handler. Becoming checked fires the target's event once, and because it shares group 7 and
  // the parent with the source, the source is cleared.
  target.Assign(source);
  EXPECT_EQ(target.TextLines(), QStringList({"Two", "lines"}));
  EXPECT_EQ(target.Style(), TZuCheckControlStyle::zuccsStyle3);
  EXPECT_EQ(target.GroupIndex(), 7u);
  EXPECT_EQ(target.TextAngle(), 0);
  EXPECT_TRUE(target.Checked());
  // Same group and parent: taking the selection clears the source.
  EXPECT_FALSE(source.Checked());
  EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace checkcontrol
