#include "qz/hooks/win_controller.h"

#include "qz/base/control.h"
#include "qz/hooks/win_proc_man.h"

namespace qz {

TQzCustomWinController::TQzCustomWinController(Component* owner,
                                               std::vector<std::string> class_names)
    : Component(owner, [&] {
        class_names.emplace_back("TQzCustomWinController");
        return std::move(class_names);
      }()) {}

TQzCustomWinController::~TQzCustomWinController() {
  Unhook();
}

void TQzCustomWinController::SetControl(Control* value) {
  if (value == control_) return;
  if (control_) control_->RemoveFreeNotification(this);
  Unhook();
  control_ = value;
  if (value) value->FreeNotification(this);
  Hook();
}

void TQzCustomWinController::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (value) {
    Hook();
  } else {
    Unhook();
  }
}

void TQzCustomWinController::Notification(Component* component, TOperation operation) {
  Component::Notification(component, operation);
  if (operation != TOperation::opRemove || component != control_ || !control_) return;
  // A hooked control normally lets go through its destroy message; one deleted without it
  // must not stay behind as a pointer that a later Unhook would follow.
  if (hooked_) {
    ForgetControl();
  } else {
    control_ = nullptr;
  }
}

bool TQzCustomWinController::CanHook() {
  return active_ && control_ && !HasState(csDesigning);
}

void TQzCustomWinController::Hook() {
  if (hooked_ || !CanHook()) return;
  hooked_ = true;
  TQzWinProcMan::GetWinProcMan(control_)->HookWindowProc(priority_, 0, RegisteredHook());
}

void TQzCustomWinController::Unhook() {
  if (!hooked_) return;
  hooked_ = false;
  TQzWinProcMan::GetWinProcMan(control_)->UnhookWindowProc(RegisteredHook());
}

void TQzCustomWinController::ForgetControl() {
  control_ = nullptr;
  hooked_ = false;
}

void TQzCustomWinController::ChangePriority(std::int32_t value) {
  if (value == priority_) return;
  priority_ = value;
  if (hooked_) {
    hooked_ = false;
    Hook();
  }
}

void TQzCustomWinController::CallNextWndProc(TMessage& msg) {
  if (next_ && *next_) (*next_)(msg);
}

void TQzCustomWinController::HookProc(TQzWPM* sender, TMessage& msg, std::int32_t&,
                                      const TWndMethod& next) {
  // A message that arrives while this one is handled keeps the next procedure only while it
  // runs; this message's comes back afterwards.
  const TWndMethod* outer = next_;
  next_ = &next;
  if (!OnWndProc) {
    CallNextWndProc(msg);
  } else {
    bool handled = false;
    const TWndMethod call_next = [next](TMessage& m) { next(m); };
    OnWndProc(this, msg, handled, call_next);
    if (!handled) CallNextWndProc(msg);
  }
  next_ = outer;
  if (sender->DestroyMark()) ForgetControl();
}

}  // namespace qz
