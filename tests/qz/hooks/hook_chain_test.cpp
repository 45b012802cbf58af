/*
 * Tests the hook chain that TQzWinProcMan runs around one control's window procedure. It covers
 * priority order, re-registration, swallowing, changes to the chain during a dispatch, nested
 * messages, the data word, real key events and one manager per control. Chain gathers a
 * ProbeControl, its manager and named Hook objects that all write to one Log, so Send returns the
 * order in which they ran as a space-separated string.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <deque>
#include <map>

#include "hook_test_support.h"
#include "qz/hooks/win_proc_man.h"

namespace qz::test {
namespace {

struct Registration {
  const char* name;
  std::int32_t priority;
};

// Hooks by name, registered on one control's manager in the given order.
struct Chain {
  Log log;
  ProbeControl control{nullptr, &log};
  // A deque keeps references to earlier elements valid across emplace_back, so by_name pointers
  // survive hooks that Add creates during a dispatch.
  std::deque<Hook> hooks;
  std::map<std::string, Hook*> by_name;
  // Declared after control so the control exists when its manager is fetched.
  TQzWinProcMan* man = TQzWinProcMan::GetWinProcMan(&control);

  explicit Chain(const std::vector<Registration>& regs) {
    for (const Registration& r : regs) {
      Hook& h = hooks.emplace_back(r.name, &log);
      by_name[r.name] = &h;
      // Hooks are registered in vector order, and that order decides ties: among equal priorities
      // the later registration runs first.
      man->HookWindowProc(r.priority, 0, h.P());
    }
  }
  Hook& operator[](const std::string& name) { return *by_name.at(name); }
  // Hooks the hook of that name (made at the first call) from inside a dispatch.
  void Add(const std::string& name, std::int32_t priority) {
    // The first call creates the hook; a later call with the same name registers the existing
    // procedure again, which moves or updates it.
    if (!by_name.count(name)) by_name[name] = &hooks.emplace_back(name, &log);
    man->HookWindowProc(priority, 0, by_name[name]->P());
  }
  std::string Send(std::uint32_t msg = kProbe) {
    // The log is cleared so the result holds only this message.
    log.clear();
    control.Perform(msg, 0, 0);
    return Joined(log);
  }
};

TEST(QzHookChain, HooksRunFromTheHighestPriorityDownAroundTheControlsOwnProcedure) {
  struct Case {
    std::vector<Registration> regs;
    const char* want;
  };
  // Priority 0 and above run before the control's own procedure and negative ones after it,
  // highest first each way; with A and C both at 100, C runs before A.
  const Case cases[] = {
      {{{"A", 100}, {"B", 200}, {"C", 100}}, "B C A own"},
      {{{"A", 0}}, "A own"},
      {{{"A", -1}}, "own A"},
      {{{"A", -1}, {"B", 0}, {"C", 5}}, "C B own A"},
      {{{"A", -5}, {"B", -1}}, "own B A"},
      {{{"A", -1}, {"B", -1}}, "own B A"},
      {{}, "own"},
  };
  for (const Case& c : cases) {
    Chain chain(c.regs);
    EXPECT_EQ(chain.Send(), c.want) << c.want;
  }
}

TEST(QzHookChain, RegisteringAHookAgainUpdatesItsWordOrMovesIt) {
  Chain chain({{"A", 100}, {"B", 200}});
  const TQzWPMHookProc a = chain["A"].P();
  // Registering a known procedure returns false and updates its data in place; at the same
  // priority it keeps its place behind B.
  EXPECT_FALSE(chain.man->HookWindowProc(100, 7, a));
  ASSERT_NE(chain.man->FindWindowProcHook(a), nullptr);
  EXPECT_EQ(chain.man->FindWindowProcHook(a)->Data, 7);
  EXPECT_EQ(chain.Send(), "B A own");

  // A new priority moves the hook, here to the top of the chain.
  EXPECT_FALSE(chain.man->HookWindowProc(300, 8, a));
  EXPECT_EQ(chain.man->FindWindowProcHook(a)->Priority, 300);
  EXPECT_EQ(chain.man->FindWindowProcHook(a)->Data, 8);
  EXPECT_EQ(chain.Send(), "A B own");

  // Unhooking reports true only while the hook is there.
  EXPECT_TRUE(chain.man->UnhookWindowProc(a));
  EXPECT_FALSE(chain.man->UnhookWindowProc(a));
  EXPECT_EQ(chain.man->FindWindowProcHook(a), nullptr);
  EXPECT_EQ(chain.Send(), "B own");
  // The same operation on another object is another hook.
  Hook other("A2", &chain.log);
  EXPECT_EQ(chain.man->FindWindowProcHook(other.P()), nullptr);
  // An empty procedure is refused.
  EXPECT_FALSE(chain.man->HookWindowProc(1, 0, TQzWPMHookProc()));
}

TEST(QzHookChain, HookThatDoesNotPassTheMessageOnKeepsItFromEverythingBelow) {
  Chain chain({{"A", 100}, {"B", 200}, {"C", -1}});
  // B runs first at 200, so by not passing the message on it keeps A, C and the control's own
  // procedure from running.
  chain["B"].pass = false;
  EXPECT_EQ(chain.Send(), "B");
}

TEST(QzHookChain, HookChangesDuringADispatchKeepItsPlace) {
  struct Case {
    const char* name;
    std::function<void(Chain&)> arrange;
    const char* first;
    const char* second;
  };
  auto unhook = [](Chain& c, const char* victim) {
    return [&c, victim](Hook&, TQzWPM* s, TMessage&, std::int32_t&) {
      s->UnhookWindowProc(c[victim].P());
    };
  };
  // Starting from A B C own: a hook that already ran stays in the log for this dispatch. Hooks
  // added or moved below the current place run in the same dispatch, so the moved A runs twice. A
  // hook added above waits for the next message.
  const Case cases[] = {
      {"unhooks itself", [&](Chain& c) { c["A"].before = unhook(c, "A"); }, "A B C own", "B C own"},
      {"unhooks a lower hook", [&](Chain& c) { c["A"].before = unhook(c, "B"); }, "A C own",
       "A C own"},
      {"unhooks a hook that ran", [&](Chain& c) { c["B"].before = unhook(c, "A"); }, "A B C own",
       "B C own"},
      {"adds a lower hook",
       [](Chain& c) {
         c["A"].before = [&c](Hook&, TQzWPM*, TMessage&, std::int32_t&) { c.Add("D", 150); };
       },
       "A B D C own", "A B D C own"},
      {"adds a higher hook",
       [](Chain& c) {
         c["B"].before = [&c](Hook&, TQzWPM*, TMessage&, std::int32_t&) { c.Add("D", 250); };
       },
       "A B C own", "A D B C own"},
      {"moves a hook that ran below itself",
       [](Chain& c) {
         c["B"].before = [&c](Hook&, TQzWPM* s, TMessage&, std::int32_t&) {
           s->HookWindowProc(50, 0, c["A"].P());
         };
       },
       "A B C A own", "B C A own"},
      {"unhooks itself after passing the message on",
       [](Chain& c) {
         c["B"].pass = false;
         c["B"].before = [&c](Hook& self, TQzWPM* s, TMessage& m, std::int32_t&) {
           // DispatchNext runs the rest of the chain from inside B, and with pass false the
           // manager does not continue again, so B done follows own.
           const TWndMethod next = [s](TMessage& msg) { s->DispatchNext(msg); };
           next(m);
           s->UnhookWindowProc(self.P());
           c.log.push_back("B done");
         };
       },
       "A B C own B done", "A C own"},
  };
  for (const Case& k : cases) {
    Chain chain({{"C", 100}, {"B", 200}, {"A", 300}});
    k.arrange(chain);
    EXPECT_EQ(chain.Send(), k.first) << k.name;
    EXPECT_EQ(chain.Send(), k.second) << k.name;
  }
}

TEST(QzHookChain, NestedMessagesRunTheirOwnChainAndTheOuterOneGoesOn) {
  Chain chain({{"C", 100}, {"B", 200}, {"A", 300}});
  chain["A"].before = [&](Hook&, TQzWPM*, TMessage& m, std::int32_t&) {
    // The nested message runs the whole chain, primed in the log, before the outer message goes on
    // to B.
    if (m.Msg == kProbe) chain.control.Perform(kNested, 0, 0);
  };
  EXPECT_EQ(chain.Send(), "A A' B' C' own' B C own");

  // A hook that leaves during the nested message is gone for the outer one too.
  chain["B"].before = [&](Hook& self, TQzWPM* s, TMessage& m, std::int32_t&) {
    // B still logs its nested run, yet it is skipped by the outer dispatch.
    if (m.Msg == kNested) s->UnhookWindowProc(self.P());
  };
  EXPECT_EQ(chain.Send(), "A A' B' C' own' C own");
}

TEST(QzHookChain, HookChangesItsDataWordThroughTheReference) {
  Chain chain({{"A", 10}});
  // The callback edits the stored word through the reference, so two sends leave 2.
  chain["A"].before = [](Hook&, TQzWPM*, TMessage&, std::int32_t& data) { ++data; };
  chain.Send();
  chain.Send();
  EXPECT_EQ(chain.man->FindWindowProcHook(chain["A"].P())->Data, 2);
}

TEST(QzHookChain, KeyEventsOfTheWidgetRunThroughTheHooks) {
  Log log;
  auto* edit = new QLineEdit;
  Control c(nullptr, edit, WidgetOwnership::Own, ClassNamesOf(edit));
  Hook swallow("swallow", &log);
  swallow.before = [](Hook& self, TQzWPM*, TMessage& m, std::int32_t&) {
    // The flag is recomputed for every message, so only the character b is swallowed before the
    // line edit sees it.
    self.pass = !(m.Msg == WM_CHAR && m.WParam == 'b');
  };
  TQzWinProcMan::GetWinProcMan(&c)->HookWindowProc(100, 0, swallow.P());
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(edit->text(), "ac");
}

TEST(QzHookChain, OneManagerPerControlAndNoneForNull) {
  Log log;
  ProbeControl a(nullptr, &log), b(nullptr, &log);
  TQzWinProcMan::GetWinProcMan(nullptr);  // lets go of what earlier tests left
  const std::size_t before = WinProcMans().size();
  // A null control gets no manager and adds none to the list, while the first lookup for each
  // control adds exactly one.
  EXPECT_EQ(TQzWinProcMan::GetWinProcMan(nullptr), nullptr);
  EXPECT_EQ(WinProcMans().size(), before);
  TQzWinProcMan* ma = TQzWinProcMan::GetWinProcMan(&a);
  EXPECT_EQ(TQzWinProcMan::GetWinProcMan(&a), ma);
  EXPECT_NE(TQzWinProcMan::GetWinProcMan(&b), ma);
  EXPECT_EQ(ma->GetControl(), &a);
  EXPECT_EQ(WinProcMans().size(), before + 2);
}

}  // namespace
}  // namespace qz::test
