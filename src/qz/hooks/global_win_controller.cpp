#include "qz/hooks/global_win_controller.h"

#include "qz/base/control.h"
#include "qz/hooks/assertion_failed.h"
#include "qz/hooks/win_proc_man.h"

namespace qz {

TQzCustomGlobalWinController::TQzCustomGlobalWinController(Component* owner,
                                                           std::vector<std::string> class_names)
    : TQzCustomGlobalController(owner, [&] {
        class_names.emplace_back("TQzCustomGlobalWinController");
        return std::move(class_names);
      }()) {}

TQzCustomGlobalWinController::~TQzCustomGlobalWinController() {
  // Deleted without Free: the walk has not run yet. And a control that left the tree after it
  // was hooked must not keep a hook into a freed controller.
  Deactivate();
  UnhookNoted();
}

void TQzCustomGlobalWinController::SetPriority(std::int32_t value) {
  if (value == priority_) return;
  priority_ = value;
  if (Activated()) HookTree(GetControl());
}

void TQzCustomGlobalWinController::CallTargetWndProc(TMessage& msg) {
  if (!context_.sender) return;
  TargetWndProc(context_.sender, msg, *context_.data, context_.next);
}

void TQzCustomGlobalWinController::TargetWndProc(TQzWPM*, TMessage& msg, std::int32_t&,
                                                 const TWndMethod& next) {
  next(msg);
}

void TQzCustomGlobalWinController::HookProc(TQzWPM* sender, TMessage& msg, std::int32_t& data,
                                            const TWndMethod& next) {
  // A message sent from inside this one replaces the context while it runs; the outer one
  // gets its own back afterwards.
  Context outer = std::move(context_);
  context_ = Context{sender, &data, next};
  if (!OnWndProc) {
    CallTargetWndProc(msg);
  } else {
    bool handled = false;
    // Bound to this message's context, whatever arrives in between.
    const TWndMethod call_target = [this, ctx = context_](TMessage& m) {
      TargetWndProc(ctx.sender, m, *ctx.data, ctx.next);
    };
    OnWndProc(this, msg, handled, call_target);
    if (!handled) CallTargetWndProc(msg);
  }
  context_ = std::move(outer);
  if (sender->DestroyMark()) {
    auto* man = dynamic_cast<TQzWinProcMan*>(sender);
    Control* c = man && man->ControlAlive() ? man->GetControl() : nullptr;
    if (!c) return;
    if (c == GetControl()) {
      SetControl(nullptr);
    } else {
      UnhookTree(c);
    }
  }
}

bool TQzCustomGlobalWinController::IsTarget(Control* c, std::int32_t&) {
  if (c == GetControl() && IncludeControl()) return true;
  return ClassInList(c, Targets()) && !ClassInList(c, Excepting());
}

bool TQzCustomGlobalWinController::CanUnhook(Control*, std::int32_t&) {
  return true;
}

void TQzCustomGlobalWinController::HookControl(Control* c) {
  std::int32_t data = 0;
  if (!IsTarget(c, data)) return;
  TQzWinProcMan* man = TQzWinProcMan::GetWinProcMan(c);
  if (man->FindWindowProcHook(RegisteredHook())) return;
  if (man->HookWindowProc(priority_, data, RegisteredHook())) NoteHooked(c);
}

void TQzCustomGlobalWinController::UnhookControl(Control* c) {
  if (c && c->HasState(csDestroying)) return;
  TQzWinProcMan* man = TQzWinProcMan::GetWinProcMan(c);
  if (!man) throw EAssertionFailed("QzGlobalController", 364);
  TQzWPMItem* item = man->FindWindowProcHook(RegisteredHook());
  if (!item) return;
  std::int32_t data = item->Data;
  if (CanUnhook(c, data) && man->UnhookWindowProc(RegisteredHook())) NoteUnhooked(c);
}

}  // namespace qz
