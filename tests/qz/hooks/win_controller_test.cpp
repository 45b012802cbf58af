/*
 * Checks where a window controller's handler stands in a control's hook chain, and when it leaves
 * it. Hooked gives a probe control one other hook at priority 150 and a controller whose handler
 * logs "wc". Send clears the log, performs one message and returns the joined log. Each expected
 * string is therefore the order in which controller, hook and control saw that message.
 */
#include "qz/hooks/win_controller.h"

#include <gtest/gtest.h>

#include "hook_test_support.h"
#include "qz/hooks/global_win_controller.h"

namespace qz::test {
namespace {

// A control with a window controller and a lower hook (priority 150 unless moved).
struct Hooked {
  Log log;
  Hook lower{"lower", &log};
  ProbeControl* control = new ProbeControl(nullptr, &log);
  TQzWinController wc{nullptr};

  Hooked() {
    TQzWinProcMan::GetWinProcMan(control)->HookWindowProc(150, 0, lower.P());
    // Handled stays false, so once the handler returns the message goes on down the chain, as the
    // default case's "wc lower own" shows.
    wc.OnWndProc = [this](Component* sender, TMessage& m, bool&, const TWndMethod&) {
      EXPECT_EQ(sender, &wc);
      log.push_back(Mark("wc", m.Msg));
    };
  }
  // Runs before the members are destroyed, so wc is still alive when its control goes away.
  ~Hooked() {
    if (control) Component::Free(control);
  }
  std::string Send(std::uint32_t msg = kProbe) {
    log.clear();
    control->Perform(msg, 0, 0);
    return Joined(log);
  }
};

TEST(QzWinController, StandsInTheChainAtItsPriority) {
  struct Case {
    const char* name;
    std::function<void(TQzWinController&)> act;
    const char* want;
    bool hooked;
  };
  // The default 200 is above the lower hook's 150, so wc runs first. 100 drops it under the hook,
  // and -1 puts it under the control's own procedure. A priority set while inactive is only
  // stored: Priority reads it back, but nothing is hooked until SetActive(true), which then hooks
  // at 100.
  const Case cases[] = {
      {"default priority 200", [](TQzWinController&) {}, "wc lower own", true},
      {"moved below the other hook", [](TQzWinController& wc) { wc.SetPriority(100); },
       "lower wc own", true},
      {"moved below the control", [](TQzWinController& wc) { wc.SetPriority(-1); }, "lower own wc",
       true},
      {"inactive", [](TQzWinController& wc) { wc.SetActive(false); }, "lower own", false},
      {"priority while inactive only stored",
       [](TQzWinController& wc) {
         wc.SetActive(false);
         wc.SetPriority(100);
         EXPECT_EQ(wc.Priority(), 100);
       },
       "lower own", false},
      {"active again at the stored priority",
       [](TQzWinController& wc) {
         wc.SetActive(false);
         wc.SetPriority(100);
         wc.SetActive(true);
       },
       "lower wc own", true},
  };
  for (const Case& k : cases) {
    Hooked h;
    h.wc.SetControl(h.control);
    k.act(h.wc);
    EXPECT_EQ(h.Send(), k.want) << k.name;
    EXPECT_EQ(h.wc.Hooked(), k.hooked) << k.name;
  }
}

TEST(QzWinController, ControlNilUnhooksAndSettingItBackHooksAgain) {
  Hooked h;
  h.wc.SetControl(h.control);
  h.wc.SetControl(nullptr);
  EXPECT_FALSE(h.wc.Hooked());
  EXPECT_EQ(h.Send(), "lower own");
  h.wc.SetControl(h.control);
  EXPECT_EQ(h.Send(), "wc lower own");
}

TEST(QzWinController, WithoutAControlNoManagerIsMade) {
  TQzWinProcMan::GetWinProcMan(nullptr);  // lets go of what earlier tests left
  const std::size_t before = WinProcMans().size();
  TQzWinController wc(nullptr);
  wc.SetActive(false);
  wc.SetActive(true);
  wc.SetPriority(5);
  EXPECT_EQ(WinProcMans().size(), before);
}

TEST(QzWinController, WithoutAHandlerMessagesPassUnchanged) {
  Hooked h;
  // With no handler the controller adds nothing to the log. WParam 7 goes in, and the result 9 set
  // by the lower hook comes back through Perform unchanged.
  h.wc.OnWndProc = nullptr;
  h.wc.SetControl(h.control);
  h.lower.before = [](Hook&, TQzWPM*, TMessage& m, std::int32_t&) {
    if (m.Msg != kProbe) return;
    EXPECT_EQ(m.WParam, 7);
    m.Result = 9;
  };
  h.log.clear();
  EXPECT_EQ(h.control->Perform(kProbe, 7, 0), 9);
  EXPECT_EQ(Joined(h.log), "lower own");
}

TEST(QzWinController, HandledWithoutNextSwallowsTheMessage) {
  Hooked h;
  h.wc.SetControl(h.control);
  // Marking the message handled without calling next keeps it from the lower hook and the control,
  // so the log holds only "wc".
  h.wc.OnWndProc = [&](Component*, TMessage& m, bool& handled, const TWndMethod&) {
    h.log.push_back(Mark("wc", m.Msg));
    handled = true;
  };
  EXPECT_EQ(h.Send(), "wc");
}

// The handler sends another message to the control before passing its own on: the next
// procedure, handed out or asked of the controller, is still the outer message's.
TEST(QzWinController, NextProcedureIsTheCurrentMessagesUnderNesting) {
  for (bool handed_out : {true, false}) {
    Hooked h;
    h.wc.SetControl(h.control);
    h.wc.OnWndProc = [&](Component*, TMessage& m, bool& handled, const TWndMethod& next) {
      h.log.push_back(Mark("wc", m.Msg));
      if (m.Msg != kProbe) return;
      // The nested message starts again at the top of the chain. wc' is logged, the handler
      // returns at once with handled false, and the message passes down to give lower' and own'.
      // Only then does the outer message go on to "lower own".
      h.control->Perform(kNested, 0, 0);
      if (handed_out) {
        next(m);
      } else {
        // Asked after the nested message has finished, the controller must still resolve to the
        // outer message's next procedure.
        h.wc.CallNextWndProc(m);
      }
      h.log.push_back("after");
      handled = true;
    };
    EXPECT_EQ(h.Send(), "wc wc' lower' own' lower own after") << handed_out;
  }
}

TEST(QzWinController, ComesBeforeAGlobalControllerOfLowerPriority) {
  Log log;
  auto* form = new ProbeControl(nullptr, &log);
  TQzCustomGlobalWinController flat(nullptr, {});
  flat.SetIncludeControl(true);
  flat.SetControl(form);
  flat.OnWndProc = [&](Component*, TMessage& m, bool&, const TWndMethod&) {
    log.push_back(Mark("flat", m.Msg));
  };
  TQzWinController wc(nullptr);
  wc.OnWndProc = [&](Component*, TMessage& m, bool&, const TWndMethod&) {
    log.push_back(Mark("wc", m.Msg));
  };
  wc.SetControl(form);
  form->Perform(kProbe, 0, 0);
  // Both handlers leave handled false. So wc, at the higher priority, runs first, then the global
  // controller, then the control.
  EXPECT_EQ(Joined(log), "wc flat own");
  Component::Free(form);
}

TEST(QzWinController, DestroyingTheControlLeavesNoControlAndNoHook) {
  for (bool with_destroy_message : {true, false}) {
    Hooked h;
    h.wc.SetControl(h.control);
    if (with_destroy_message) {
      // Free and plain delete are both tried; either way the controller must drop the control and
      // its hook.
      Component::Free(h.control);
    } else {
      delete h.control;
    }
    // Cleared so that the fixture's destructor does not free the control a second time.
    h.control = nullptr;
    EXPECT_EQ(h.wc.GetControl(), nullptr) << with_destroy_message;
    EXPECT_FALSE(h.wc.Hooked()) << with_destroy_message;
    // Toggling active afterwards must hook nothing back, since no control is left.
    h.wc.SetActive(false);
    h.wc.SetActive(true);
    EXPECT_FALSE(h.wc.Hooked()) << with_destroy_message;
  }
}

}  // namespace
}  // namespace qz::test
