// A global controller that hooks the chosen controls with a priority and offers their messages
// to OnWndProc and to TargetWndProc, which a descendant overrides to act on them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qz/base/qz_common.h"
#include "qz/hooks/custom_global_controller.h"
#include "qz/hooks/wpm.h"

namespace qz {

using TQzCanArrangeEvent = std::function<void(Control* c, bool& result)>;

class TQzCustomGlobalWinController : public TQzCustomGlobalController {
 public:
  TQzCustomGlobalWinController(Component* owner, std::vector<std::string> class_names);
  ~TQzCustomGlobalWinController() override;

  // Kept with the form; the controller itself never asks it.
  TQzCanArrangeEvent OnCanArrange;
  // Sees each message of a hooked control first; its sender is the controller.
  TQzWndProcEvent OnWndProc;

  std::int32_t Priority() const { return priority_; }
  // Stores; while active, hooks the controls of the tree that are not hooked yet with the new
  // priority (hooked ones keep theirs until the next rebuild).
  virtual void SetPriority(std::int32_t value);

  // The hook this controller registers with the managers.
  TQzWPMHookProc RegisteredHook() {
    return TQzWPMHookProc::Of<&TQzCustomGlobalWinController::HookProc>(this);
  }

  // Continues the chain of the message being handled now (the innermost one when messages
  // nest).
  void CallTargetWndProc(TMessage& msg);

 protected:
  // What the controller does with a hooked control's message; here it passes it on.
  virtual void TargetWndProc(TQzWPM* sender, TMessage& msg, std::int32_t& data,
                             const TWndMethod& next);
  virtual void HookProc(TQzWPM* sender, TMessage& msg, std::int32_t& data, const TWndMethod& next);
  // data: the word the new hook gets; it starts at 0.
  virtual bool IsTarget(Control* c, std::int32_t& data);
  virtual bool CanUnhook(Control* c, std::int32_t& data);
  void HookControl(Control* c) override;
  void UnhookControl(Control* c) override;

 private:
  struct Context {
    TQzWPM* sender = nullptr;
    std::int32_t* data = nullptr;
    TWndMethod next;
  };
  std::int32_t priority_ = 100;
  Context context_;
};

}  // namespace qz
