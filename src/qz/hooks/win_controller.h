// A component that hooks the messages of one control and hands each to its OnWndProc event,
// which may handle the message or pass it on. It stands in the control's hook chain at its
// priority (200 unless set), so with the flat style's 100 it sees a message first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qz/base/component.h"
#include "qz/base/qz_common.h"
#include "qz/hooks/wpm.h"

namespace qz {

class Control;

class TQzCustomWinController : public Component {
 public:
  TQzCustomWinController(Component* owner, std::vector<std::string> class_names);
  ~TQzCustomWinController() override;

  TQzWndProcEvent OnWndProc;

  Control* GetControl() const { return control_; }
  void SetControl(Control* value);
  bool Active() const { return active_; }
  void SetActive(bool value);
  std::int32_t Priority() const { return priority_; }
  void SetPriority(std::int32_t value) { ChangePriority(value); }
  // True while the hook is registered.
  bool Hooked() const { return hooked_; }

  // The hook this controller registers.
  TQzWPMHookProc RegisteredHook() {
    return TQzWPMHookProc::Of<&TQzCustomWinController::HookProc>(this);
  }

  // Continues the chain of the message being handled now (the innermost one when messages
  // nest).
  virtual void CallNextWndProc(TMessage& msg);

 protected:
  void Notification(Component* component, TOperation operation) override;

  virtual void HookProc(TQzWPM* sender, TMessage& msg, std::int32_t& data, const TWndMethod& next);
  virtual bool CanHook();
  virtual void Hook();
  virtual void Unhook();
  // Lets go of the control without unhooking: its manager is going away with it.
  virtual void ForgetControl();
  // Stores; a hooked controller registers again, which moves its hook to the new priority.
  virtual void ChangePriority(std::int32_t value);

 private:
  Control* control_ = nullptr;
  bool active_ = true;
  std::int32_t priority_ = 200;
  bool hooked_ = false;
  // The next procedure of the message being handled; null outside a message.
  const TWndMethod* next_ = nullptr;
};

class TQzWinController : public TQzCustomWinController {
 public:
  explicit TQzWinController(Component* owner)
      : TQzCustomWinController(owner, {"TQzWinController"}) {}
};

}  // namespace qz
