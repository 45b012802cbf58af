/*
 * Tests Component ownership and freeing, and how Control binds to a QWidget. JournalControl logs
 * each WM_DESTROY, seen through its WindowProc chain, and each destructor into the shared journal,
 * which tests clear first; Listener records the notifications it gets. Free is checked to mark a
 * whole owned tree as destroying, send destroy messages from the owner down, and only then run
 * destructors. Notifications, state flags, class chains and widget ownership follow.
 */
#include "qz/base/component.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "qz/base/control.h"

namespace qz {
namespace {

// Shared by every JournalControl and outlives each test, so tests clear it before building
// controls.
std::vector<std::string> journal;

// A control that writes what happens to it into the journal: each destroy message with
// whether it and everything it owns were already marked, and its destructor.
class JournalControl : public Control {
 public:
  JournalControl(Component* owner, std::string name)
      : Control(owner, new QWidget, WidgetOwnership::Own, {}), name_(std::move(name)) {
    // The previous procedure is captured so that the wrapper passes every message on after logging
    // it.
    TWndMethod next = WindowProc;
    WindowProc = [this, next](TMessage& m) {
      if (m.Msg == WM_DESTROY) {
        journal.push_back("destroy " + name_ + (AllMarked(this) ? " marked" : " unmarked"));
      }
      next(m);
    };
  }
  ~JournalControl() override { journal.push_back("~" + name_); }

 private:
  // True only when this component, and every component it owns at any depth, carries csDestroying.
  static bool AllMarked(const Component* c) {
    if (!c->HasState(csDestroying)) return false;
    for (const Component* o : c->Components()) {
      if (!AllMarked(o)) return false;
    }
    return true;
  }
  std::string name_;
};

class Listener : public Component {
 public:
  Listener() : Component(nullptr, {"TListener"}) {}
  std::vector<std::pair<Component*, TOperation>> heard;

 protected:
  void Notification(Component* c, TOperation op) override { heard.emplace_back(c, op); }
};

TEST(QzComponent, FreeMarksAllThenSendsDestroyThenRunsDestructorsOwnedFirst) {
  journal.clear();
  auto* form = new JournalControl(nullptr, "form");
  auto* a = new JournalControl(form, "a");
  new JournalControl(a, "a1");
  new JournalControl(form, "b");
  Component::Free(form);
  // Destroy messages go owner first and in creation order, and each one sees the whole tree
  // already marked. Destructors then run for owned components before their owner, later siblings
  // first.
  const std::vector<std::string> want = {"destroy form marked",
                                         "destroy a marked",
                                         "destroy a1 marked",
                                         "destroy b marked",
                                         "~b",
                                         "~a1",
                                         "~a",
                                         "~form"};
  EXPECT_EQ(journal, want);
}

TEST(QzComponent, OwnedComponentFreedAloneLeavesItsOwner) {
  journal.clear();
  auto* form = new JournalControl(nullptr, "form");
  auto* a = new JournalControl(form, "a");
  Component::Free(a);
  // Freeing an owned component on its own takes it out of its owner's list and leaves the owner
  // unmarked, so the owner can still be freed normally later.
  EXPECT_TRUE(form->Components().empty());
  EXPECT_FALSE(form->HasState(csDestroying));
  Component::Free(form);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"destroy a marked", "~a", "destroy form marked", "~form"}));
}

TEST(QzComponent, FreeNotificationTellsLinkedComponentsBothWays) {
  Listener owner_listener;
  auto* owned = new Listener;
  Listener linked;
  auto* c = new Component(nullptr, {"TThing"});
  c->FreeNotification(&linked);
  // Registering the same link twice still gives only one notification.
  c->FreeNotification(&linked);
  Component::Free(c);
  ASSERT_EQ(linked.heard.size(), 1u);
  // Only the pointer value is compared, since c is already freed.
  EXPECT_EQ(linked.heard[0], std::make_pair(c, TOperation::opRemove));

  // The link is mutual: the other side going tells this one, and unlinking silences it.
  Listener left, right;
  left.FreeNotification(owned);
  right.FreeNotification(owned);
  right.RemoveFreeNotification(owned);
  Component::Free(owned);
  EXPECT_EQ(left.heard.size(), 1u);
  EXPECT_TRUE(right.heard.empty());
  // owned has no owner and owner_listener was never linked, so nothing reaches it.
  EXPECT_TRUE(owner_listener.heard.empty());
}

TEST(QzComponent, OwnerHearsOfComponentsJoiningAndGoing) {
  Listener owner;
  auto* c = new Component(&owner, {});
  Component::Free(c);
  // The owner hears opInsert when the component is created with it, and opRemove when the
  // component is freed.
  EXPECT_EQ(owner.heard, (std::vector<std::pair<Component*, TOperation>>{
                             {c, TOperation::opInsert}, {c, TOperation::opRemove}}));
}

TEST(QzComponent, StateFlagsAndClassChain) {
  Component c(nullptr, {"TQzFlatStyle", "TQzCustomGlobalWinController"});
  c.SetLoading(true);
  c.SetDesigning(true);
  c.SetLoading(false);
  // Loading was cleared again, so only the designing bit is left.
  EXPECT_EQ(c.ComponentState(), unsigned{csDesigning});
  EXPECT_EQ(c.ClassName(), "TQzFlatStyle");
  // TComponent is not in the given chain, yet InheritsFrom finds it, so the chain reaches
  // TComponent on its own.
  EXPECT_TRUE(c.InheritsFrom("TComponent"));
}

TEST(QzComponent, AttachedWidgetOutlivesItsControlAndOwnedWidgetGoes) {
  QWidget outer;
  QPointer<QWidget> owned = new QWidget;
  auto* attached = new Control(nullptr, &outer, WidgetOwnership::Attach, {});
  auto* owning = new Control(nullptr, owned, WidgetOwnership::Own, {});
  Component::Free(attached);
  Component::Free(owning);
  // In Own mode the widget is deleted along with the control, which the QPointer sees.
  EXPECT_TRUE(owned.isNull());
  outer.setEnabled(false);  // no filter of a freed control is left on it
  EXPECT_FALSE(outer.isEnabled());
}

TEST(QzComponent, ControlWhoseWidgetQtDeletedStaysSafe) {
  auto* parent = new QWidget;
  auto* child = new QWidget(parent);
  auto* c = new Control(nullptr, child, WidgetOwnership::Own, {});
  // Deleting the parent deletes the child widget. The control then reports no widget, and Perform
  // returns 0 without reaching a widget.
  delete parent;
  EXPECT_EQ(c->Widget(), nullptr);
  EXPECT_EQ(c->Perform(WM_PAINT, 0, 0), 0);
  Component::Free(c);
}

}  // namespace
}  // namespace qz
