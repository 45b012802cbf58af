/*
 * Tests how Control objects attached to Qt widgets form a tree and pass messages along it. A
 * control's children are found by walking down its widget's descendants: plain widgets without a
 * control are looked through, and the walk stops at the next control. Mouse enter and leave
 * messages climb from a control to the nearest control around it, and each hop carries the sender
 * in LParam. Control::Of maps a widget back to its control and returns null once an attached
 * control is freed. A LifeToken's weak pointer expires whether the component is freed or deleted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QWidget>
#include <map>
#include <string>

#include "qz/base/control.h"

namespace qz {
namespace {

TEST(QzControlTree, ControlsInsideAreFoundThroughWidgetsThatAreNoControls) {
  auto* fw = new QWidget;
  Control form(nullptr, fw, WidgetOwnership::Own, {"TForm"});
  auto* box = new QWidget(fw);  // a plain container without a control
  auto* inner = new Control(&form, new QLineEdit(box), WidgetOwnership::Own, {"TCustomEdit"});
  auto* direct = new Control(&form, new QLineEdit(fw), WidgetOwnership::Own, {"TCustomEdit"});
  // nested is given form as its owner, yet the test expects it among inner's Controls and not
  // form's, so the tree follows widget parentage rather than the owner argument.
  auto* nested = new Control(&form, new QLineEdit(inner->Widget()), WidgetOwnership::Own, {});

  EXPECT_EQ(form.Controls(), (std::vector<Control*>{inner, direct}));
  EXPECT_EQ(inner->Controls(), (std::vector<Control*>{nested}));
  EXPECT_EQ(Control::Of(direct->Widget()), direct);
  // box is only looked through, so it has no control of its own.
  EXPECT_EQ(Control::Of(box), nullptr);
  EXPECT_EQ(Control::Of(nullptr), nullptr);
}

TEST(QzControlTree, MouseEnterAndLeaveArePassedOnFromEachControlToTheOneAroundIt) {
  // Each control logs the mouse messages it hears: its name, the message, and the name of
  // the control it heard it from ("-" for its own).
  std::vector<std::string> log;
  // Key 0 names the control's own messages: the first control to hear an enter or leave gets
  // LParam 0, which is why the log shows "edit enter -".
  std::map<std::intptr_t, std::string> names{{0, "-"}};
  auto logged = [&](Control* c, const std::string& name) {
    names[reinterpret_cast<std::intptr_t>(c)] = name;
    const TWndMethod next = c->WindowProc;
    // name and next are captured by value, so each wrapper chains to the procedure it replaced.
    // Logging before next is what puts each control's line ahead of the lines of the controls it
    // passes the message on to.
    c->WindowProc = [&log, &names, name, next](TMessage& m) {
      if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) {
        // names[...] inserts an empty name for an unknown sender, so the expected log holds only
        // if LParam is 0 or the address of a logged control.
        log.push_back(name + (m.Msg == CM_MOUSEENTER ? " enter " : " leave ") + names[m.LParam]);
      }
      next(m);
    };
    return c;
  };
  auto* fw = new QWidget;
  Control* form = logged(new Control(nullptr, fw, WidgetOwnership::Own, {"TForm"}), "form");
  auto* box = new QWidget(fw);  // no control: looked through
  Control* panel =
      logged(new Control(form, new QWidget(box), WidgetOwnership::Own, {"TPanel"}), "panel");
  Control* edit = logged(
      new Control(form, new QLineEdit(panel->Widget()), WidgetOwnership::Own, {"TCustomEdit"}),
      "edit");
  // Only the edit's widget gets the Qt events; panel and form hear them solely through the passing
  // on.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(edit->Widget(), &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(edit->Widget(), &leave);
  EXPECT_EQ(log,
            (std::vector<std::string>{"edit enter -", "panel enter edit", "form enter panel",
                                      "edit leave -", "panel leave edit", "form leave panel"}));
  // Only the form is freed here; panel and edit were created with form as their owner.
  Component::Free(form);
}

// With Attach, the stack-owned QLineEdit outlives the control, and its link to the control must be
// cleared when the control is freed.
TEST(QzControlTree, AttachedWidgetForgetsItsFreedControl) {
  QLineEdit edit;
  auto* c = new Control(nullptr, &edit, WidgetOwnership::Attach, {});
  EXPECT_EQ(Control::Of(&edit), c);
  Component::Free(c);
  EXPECT_EQ(Control::Of(&edit), nullptr);
}

TEST(QzControlTree, LifeTokenExpiresWhenTheComponentGoesEitherWay) {
  auto* freed = new Component(nullptr, {});
  auto* deleted = new Component(nullptr, {});
  // Both tokens are taken while the components are alive; a is checked live before Free, to show
  // that expiry comes from the freeing.
  const std::weak_ptr<const void> a = freed->LifeToken(), b = deleted->LifeToken();
  EXPECT_FALSE(a.expired());
  Component::Free(freed);
  delete deleted;
  EXPECT_TRUE(a.expired());
  EXPECT_TRUE(b.expired());
}

}  // namespace
}  // namespace qz
