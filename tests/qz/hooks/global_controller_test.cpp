/*
 * Tests TQzCustomGlobalWinController, which walks the controls below a root control and puts its
 * registered window-procedure hook on each one whose class chain names a target. It skips excepted
 * classes and the contents of except-inside classes. Form builds a real Qt widget tree wrapped in
 * Control objects, and Hooked reads from each control's TQzWinProcMan which ones carry the
 * controller's hook. The tests cover selection, the Active and design-mode switches, priority,
 * message flow through OnWndProc, and freeing the root, an inner control or the controller itself.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <map>

#include "hook_test_support.h"
#include "qz/hooks/assertion_failed.h"
#include "qz/hooks/global_win_controller.h"

namespace qz::test {
namespace {

// A form of real controls: two edits and a memo, one edit and a combo box inside a panel.
// The form owns every control; the panel only holds its two in its widget.
struct Form {
  Control* form;
  Control* edit1;
  Control* memo;
  Control* panel;
  Control* edit2;
  Control* combo;
  // These labels are only for Hooked's output; Named fills them, so any control added later must
  // go through Make or Named to be listed.
  std::map<Control*, std::string> names;

  Form() {
    auto* fw = new QWidget;
    // The form's class chain is given by hand and holds no edit or combo names, so it matches only
    // targets such as TWinControl that are not in this list, or the IncludeControl flag.
    form = Named("form", new Control(nullptr, fw, WidgetOwnership::Own,
                                     {"TForm", "TCustomForm", "TScrollingWinControl"}));
    edit1 = Make("edit1", new QLineEdit(fw));
    memo = Make("memo", new QPlainTextEdit(fw));
    auto* pw = new QFrame(fw);
    panel = Named("panel", new Control(form, pw, WidgetOwnership::Own,
                                       {"TPanel", "TCustomPanel", "TCustomControl"}));
    edit2 = Make("edit2", new QLineEdit(pw));
    combo = Make("combo", new QComboBox(pw));
  }
  // Freeing the form is the whole clean-up, which is why tests that free the panel set f.panel to
  // null and never free the form themselves.
  ~Form() { Component::Free(form); }
  Control* Named(const std::string& name, Control* c) {
    names[c] = name;
    return c;
  }
  Control* Make(const std::string& name, QWidget* w) {
    return Named(name, new Control(form, w, WidgetOwnership::Own, ClassNamesOf(w)));
  }
  // The controls that carry the controller's hook, in the form's order.
  std::string Hooked(TQzCustomGlobalWinController& ctl) {
    std::string s;
    for (Control* c : {form, edit1, memo, panel, edit2, combo}) {
      // Controls are read in the fixed order of this list and joined with single spaces, so an
      // empty string means no control is hooked.
      if (HookOf(ctl, c)) s += (s.empty() ? "" : " ") + names[c];
    }
    return s;
  }
  // The lookup keys on the controller's registered procedure. It returns null when that control
  // carries no hook of this controller, and GetWinProcMan creates a manager for a control that has
  // none yet.
  static TQzWPMItem* HookOf(TQzCustomGlobalWinController& ctl, Control* c) {
    return TQzWinProcMan::GetWinProcMan(c)->FindWindowProcHook(ctl.RegisteredHook());
  }
};

using Names = std::vector<std::string>;

TEST(QzGlobalController, ChoosesControlsByClassNameAlongTheClassChain) {
  struct Case {
    const char* name;
    Names targets, excepting, except_inside;
    bool include_control;
    bool panel_root;
    const char* want;
  };
  // Class names match exactly along the whole chain. TCustomEdit takes in the memo, while a
  // leading blank or lower case matches nothing. Excepting wins over Targets. ExceptInside hooks
  // the panel but skips what it holds. The root is hooked when its own chain names a target or
  // when IncludeControl is set, and with the panel as root only edit2 is reachable.
  const Case cases[] = {
      {"edits and what derives from them",
       {"TCustomEdit"},
       {},
       {},
       false,
       false,
       "edit1 memo edit2"},
      {"leading blank", {" TCustomEdit"}, {}, {}, false, false, ""},
      {"lower case", {"tcustomedit"}, {}, {}, false, false, ""},
      {"excepted class", {"TCustomEdit"}, {"TCustomMemo"}, {}, false, false, "edit1 edit2"},
      {"target and excepted at once", {"TCustomEdit"}, {"TCustomEdit"}, {}, false, false, ""},
      {"panel hooked, contents skipped",
       {"TCustomEdit", "TPanel"},
       {},
       {"TPanel"},
       false,
       false,
       "edit1 memo panel"},
      {"root by its class",
       {"TWinControl"},
       {},
       {},
       false,
       false,
       "form edit1 memo panel edit2 combo"},
      {"root included", {"TCustomCombo"}, {}, {}, true, false, "form combo"},
      {"panel as root", {"TCustomEdit"}, {}, {}, false, true, "edit2"},
      {"panel as root, included", {"TCustomEdit"}, {}, {}, true, true, "panel edit2"},
  };
  for (const Case& k : cases) {
    Form f;
    TQzCustomGlobalWinController ctl(nullptr, {});
    ctl.SetTargets(k.targets);
    ctl.SetExcepting(k.excepting);
    ctl.SetExceptInside(k.except_inside);
    ctl.SetIncludeControl(k.include_control);
    ctl.SetControl(k.panel_root ? f.panel : f.form);
    EXPECT_TRUE(ctl.Activated()) << k.name;
    EXPECT_EQ(f.Hooked(ctl), k.want) << k.name;
    // Reading twice shows that the first read, which may create managers for unhooked controls,
    // changed no hook.
    EXPECT_EQ(f.Hooked(ctl), k.want) << k.name;
  }
}

TEST(QzGlobalController, ActiveTakesEveryHookAwayAndPutsItBack) {
  Form f;
  TQzCustomGlobalWinController ctl(nullptr, {});
  ctl.SetTargets({"TCustomEdit"});
  ctl.SetControl(f.form);
  EXPECT_EQ(f.Hooked(ctl), "edit1 memo edit2");
  // Deactivating removes the hook from every control, and reactivating walks the tree again to put
  // all three back.
  ctl.SetActive(false);
  EXPECT_FALSE(ctl.Activated());
  EXPECT_EQ(f.Hooked(ctl), "");
  ctl.SetActive(true);
  EXPECT_EQ(f.Hooked(ctl), "edit1 memo edit2");
}

TEST(QzGlobalController, InDesignModeNothingIsHookedAndTargetsActivateLater) {
  Form f;
  TQzCustomGlobalWinController ctl(nullptr, {});
  // While designing, neither SetTargets nor SetControl activates the controller, so no control is
  // hooked.
  ctl.SetDesigning(true);
  ctl.SetTargets({"TCustomEdit"});
  ctl.SetControl(f.form);
  EXPECT_FALSE(ctl.Activated());
  EXPECT_EQ(f.Hooked(ctl), "");
  ctl.SetDesigning(false);
  // Excepting only rebuilds an active controller; Targets activates a ready one.
  ctl.SetExcepting({"TCustomMemo"});
  EXPECT_FALSE(ctl.Activated());
  EXPECT_EQ(f.Hooked(ctl), "");
  ctl.SetTargets({"TCustomEdit"});
  EXPECT_TRUE(ctl.Activated());
  EXPECT_EQ(f.Hooked(ctl), "edit1 edit2");
}

TEST(QzGlobalController, PriorityWrittenWhileActiveHooksOnlyControlsNotHookedYet) {
  Form f;
  TQzCustomGlobalWinController ctl(nullptr, {});
  ctl.SetTargets({"TCustomEdit"});
  ctl.SetControl(f.form);
  Control* late = f.Make("late", new QLineEdit(f.form->Widget()));
  // A control added after activation is not picked up by itself.
  EXPECT_EQ(Form::HookOf(ctl, late), nullptr);
  // Writing the priority while active walks the tree again, hooking only the newcomer at 50; edit1
  // keeps the 100 it was hooked with until a full deactivate and reactivate hooks it afresh.
  ctl.SetPriority(50);
  ASSERT_NE(Form::HookOf(ctl, late), nullptr);
  EXPECT_EQ(Form::HookOf(ctl, late)->Priority, 50);
  EXPECT_EQ(Form::HookOf(ctl, f.edit1)->Priority, 100);
  ctl.SetActive(false);
  ctl.SetActive(true);
  EXPECT_EQ(Form::HookOf(ctl, f.edit1)->Priority, 50);
}

TEST(QzGlobalController, MessagesGoToTheEventFirstAndOnThroughTheirOwnChain) {
  // A lower hook on each edit shows what reaches the control after the controller.
  Log log;
  Hook below1("below1", &log), below2("below2", &log);
  Form f;
  TQzCustomGlobalWinController ctl(nullptr, {});
  ctl.SetTargets({"TCustomEdit"});
  ctl.SetControl(f.form);
  TQzWinProcMan::GetWinProcMan(f.edit1)->HookWindowProc(1, 0, below1.P());
  // Priority 1 puts each lower hook beneath the controller's hook on the same edit.
  TQzWinProcMan::GetWinProcMan(f.edit2)->HookWindowProc(1, 0, below2.P());

  // Without a handler every message passes.
  f.edit1->Perform(kProbe, 0, 0);
  EXPECT_EQ(Joined(log), "below1");

  // The handler sends a message to the other edit before passing its own on: the next
  // procedure it was given still continues the first edit's chain.
  log.clear();
  // The first event entry is the probe on edit1. The nested message to edit2 logs the primed entry
  // and, unhandled, flows to below2. Only then does next hand the probe to below1, and setting
  // handled afterwards stops a second pass.
  ctl.OnWndProc = [&](Component* sender, TMessage& m, bool& handled, const TWndMethod& next) {
    EXPECT_EQ(sender, &ctl);
    log.push_back(Mark("event", m.Msg));
    if (m.Msg == kProbe) {
      f.edit2->Perform(kNested, 0, 0);
      next(m);
      handled = true;
    }
  };
  f.edit1->Perform(kProbe, 0, 0);
  EXPECT_EQ(Joined(log), "event event' below2' below1");

  // Handled with no call of the next procedure swallows the message.
  log.clear();
  // Setting handled without calling next stops the message at the controller, so below1 never sees
  // it.
  ctl.OnWndProc = [&](Component*, TMessage&, bool& handled, const TWndMethod&) { handled = true; };
  f.edit1->Perform(kProbe, 0, 0);
  EXPECT_EQ(Joined(log), "");
}

TEST(QzGlobalController, RootDestroyedWhileHookedLeavesTheControllerWithoutRoot) {
  Form f;
  TQzCustomGlobalWinController ctl(nullptr, {});
  ctl.SetTargets({"TCustomEdit"});
  // IncludeControl makes the panel root itself hooked, so its destruction reaches the controller
  // through the hook and clears the root.
  ctl.SetIncludeControl(true);
  ctl.SetControl(f.panel);
  EXPECT_EQ(f.Hooked(ctl), "panel edit2");
  Component::Free(f.panel);
  f.panel = nullptr;
  EXPECT_EQ(ctl.GetControl(), nullptr);
  EXPECT_FALSE(ctl.Activated());
  // The edit that lived in the panel is the form's and stays, unhooked.
  EXPECT_EQ(Form::HookOf(ctl, f.edit2), nullptr);
}

TEST(QzGlobalController, DestroyedControlInsideTheTreeIsUnhookedWithItsContents) {
  Form f;
  TQzCustomGlobalWinController ctl(nullptr, {});
  ctl.SetTargets({"TCustomEdit", "TPanel"});
  ctl.SetControl(f.form);
  EXPECT_EQ(f.Hooked(ctl), "edit1 memo panel edit2");
  // Freeing a hooked control inside the tree unhooks it and what it held, while the controller
  // stays active with the rest.
  Component::Free(f.panel);
  f.panel = nullptr;
  EXPECT_TRUE(ctl.Activated());
  EXPECT_EQ(Form::HookOf(ctl, f.edit2), nullptr);
  EXPECT_NE(Form::HookOf(ctl, f.edit1), nullptr);
}

// The root is no target, so no destroy message tells the controller that it goes; only the
// free notification does, while the controller is active.
TEST(QzGlobalController, RootFreedWhileActiveAndUnhookedLeavesNoWalkOverAFreedTree) {
  Form f;
  auto* ctl = new TQzCustomGlobalWinController(nullptr, {});
  ctl->SetTargets({"TCustomEdit"});
  ctl->SetControl(f.panel);
  EXPECT_EQ(f.Hooked(*ctl), "edit2");
  Component::Free(f.panel);
  f.panel = nullptr;
  EXPECT_EQ(ctl->GetControl(), nullptr);
  EXPECT_FALSE(ctl->Activated());
  EXPECT_EQ(Form::HookOf(*ctl, f.edit2), nullptr);
  // Toggling Active after the root is gone must not walk the freed panel, and freeing the
  // controller must leave no hook behind on edit2.
  ctl->SetActive(false);
  ctl->SetActive(true);
  Component::Free(ctl);
  // No hook into the freed controller is left on the edit.
  f.edit2->Perform(kProbe, 0, 0);
}

TEST(QzGlobalController, ControllerOwnedByTheFormGoesWithIt) {
  auto f = std::make_unique<Form>();
  auto* ctl = new TQzCustomGlobalWinController(f->form, {});
  ctl->SetTargets({"TCustomEdit"});
  ctl->SetControl(f->form);
  EXPECT_EQ(f->Hooked(*ctl), "edit1 memo edit2");
  // Resetting destroys the form, which owns the controller, so the controller is freed with it and
  // no separate Free follows.
  f.reset();
}

class Exposed : public TQzCustomGlobalWinController {
 public:
  // The extra name is put at the head of the class chain that ClassNames reports.
  Exposed() : TQzCustomGlobalWinController(nullptr, {"TExposed"}) {}
  using TQzCustomGlobalWinController::UnhookControl;
};

TEST(QzGlobalController, UnhookingWithoutAManagerIsAnAssertionFailure) {
  Exposed ctl;
  EXPECT_EQ(ctl.ClassNames(),
            (std::vector<std::string>{"TExposed", "TQzCustomGlobalWinController",
                                      "TQzCustomGlobalController", "TQzAbstractGlobalController",
                                      "TComponent"}));
  try {
    // With a null control there is no manager to unhook from, and the call must raise
    // EAssertionFailed with the fixed message below.
    ctl.UnhookControl(nullptr);
    FAIL() << "no error";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Assertion failure (QzGlobalController, line 364)");
  }
}

}  // namespace
}  // namespace qz::test
