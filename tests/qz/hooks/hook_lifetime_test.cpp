#include <gtest/gtest.h>

#include <new>

#include "hook_test_support.h"
#include "qz/hooks/win_proc_man.h"

namespace qz::test {
namespace {

// Runs a check right after its destroy message went through the window procedure, while the
// control still exists.
class DestroyProbe : public ProbeControl {
 public:
  using ProbeControl::ProbeControl;
  std::function<void()> after_destroy;

 protected:
  void BeforeDestruction() override {
    ProbeControl::BeforeDestruction();
    if (after_destroy) after_destroy();
  }
};

TEST(QzHookLifetime, DestroyMessageRunsEveryHookThenTheManagerLetsGo) {
  Log log;
  auto* c = new DestroyProbe(nullptr, &log);
  TQzWinProcMan* man = TQzWinProcMan::GetWinProcMan(c);
  Hook a("A", &log), b("B", &log);
  std::vector<bool> marks;
  auto note_mark = [&](Hook&, TQzWPM* s, TMessage&, std::int32_t&) {
    marks.push_back(s->DestroyMark());
  };
  a.before = b.before = note_mark;
  man->HookWindowProc(100, 0, a.P());
  man->HookWindowProc(-1, 0, b.P());

  // The destroy message of a control that is not being destroyed changes nothing.
  c->Perform(WM_DESTROY, 0, 0);
  EXPECT_EQ(Joined(log), "A! own! B!");
  EXPECT_EQ(marks, (std::vector<bool>{false, false}));
  EXPECT_TRUE(IsLive(man));

  log.clear();
  marks.clear();
  bool checked = false;
  c->after_destroy = [&] {
    EXPECT_EQ(Joined(log), "A! own! B!");
    EXPECT_EQ(marks, (std::vector<bool>{true, true}));
    // The control's procedure is the one it had before the manager came.
    log.clear();
    c->Perform(kProbe, 0, 0);
    EXPECT_EQ(Joined(log), "own");
    EXPECT_FALSE(IsLive(man));
    EXPECT_TRUE(IsDeferred(man));
    EXPECT_TRUE(man->Detached());
    EXPECT_FALSE(man->HookWindowProc(5, 0, a.P()));
    EXPECT_FALSE(man->UnhookWindowProc(b.P()));
    EXPECT_EQ(man->FindWindowProcHook(b.P()), nullptr);
    checked = true;
  };
  Component::Free(c);
  EXPECT_TRUE(checked);
}

TEST(QzHookLifetime, FreeingAFormDetachesTheManagerOfEveryControlItOwns) {
  Log log;
  auto* form = new ProbeControl(nullptr, &log);
  auto* inner = new ProbeControl(form, &log, form->Widget());
  Hook f("F", &log), i("I", &log);
  TQzWinProcMan* mf = TQzWinProcMan::GetWinProcMan(form);
  TQzWinProcMan* mi = TQzWinProcMan::GetWinProcMan(inner);
  mf->HookWindowProc(1, 0, f.P());
  mi->HookWindowProc(1, 0, i.P());
  Component::Free(form);
  EXPECT_EQ(Joined(log), "F! own! I! own!");
  EXPECT_FALSE(IsLive(mf));
  EXPECT_FALSE(IsLive(mi));
}

// A hook frees its own control: the nested destroy message detaches the manager while the
// outer message is still being dispatched by it. Asking for another manager then must not
// free the one still on the call stack.
TEST(QzHookLifetime, DetachedManagerIsFreedOnlyOnceItsDispatchesReturned) {
  Log log;
  auto* doomed = new ProbeControl(nullptr, &log);
  auto* other = new ProbeControl(nullptr, &log);
  TQzWinProcMan* man = TQzWinProcMan::GetWinProcMan(doomed);
  Hook h("H", &log);
  bool kept_while_running = false;
  h.before = [&](Hook& self, TQzWPM*, TMessage& m, std::int32_t&) {
    if (m.Msg != kProbe) return;
    Component::Free(doomed);
    self.pass = false;
    EXPECT_NE(TQzWinProcMan::GetWinProcMan(other), nullptr);
    kept_while_running = IsDeferred(man);
  };
  man->HookWindowProc(10, 0, h.P());
  doomed->Perform(kProbe, 0, 0);
  EXPECT_TRUE(kept_while_running);
  EXPECT_EQ(Joined(log), "H H! own!");
  TQzWinProcMan::GetWinProcMan(other);
  EXPECT_FALSE(IsDeferred(man));
  Component::Free(other);
}

// A control freed without a destroy message (deleted directly) leaves its manager behind. A
// later control at the very same address must get a manager of its own, without the hooks
// of the control that went.
TEST(QzHookLifetime, ControlAtTheAddressOfAFreedOneGetsAFreshManager) {
  Log log;
  alignas(ProbeControl) unsigned char slot[sizeof(ProbeControl)];
  auto* first = new (slot) ProbeControl(nullptr, &log);
  Hook h("H", &log);
  TQzWinProcMan::GetWinProcMan(first)->HookWindowProc(10, 0, h.P());
  first->~ProbeControl();

  auto* second = new (slot) ProbeControl(nullptr, &log);
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  TQzWinProcMan* man = TQzWinProcMan::GetWinProcMan(second);
  EXPECT_EQ(man->FindWindowProcHook(h.P()), nullptr);
  second->Perform(kProbe, 0, 0);
  EXPECT_EQ(Joined(log), "own");
  second->~ProbeControl();
  TQzWinProcMan::GetWinProcMan(nullptr);
  EXPECT_FALSE(IsLive(man));
}

}  // namespace
}  // namespace qz::test
