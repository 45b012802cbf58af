// The window-procedure manager of one control: it stands in the control's WindowProc and runs
// the control's messages through the hooks. A control has at most one; GetWinProcMan finds or
// makes it.
#pragma once

#include <memory>
#include <vector>

#include "qz/hooks/wpm.h"

namespace qz {

class Control;

class TQzWinProcMan : public TQzWPM {
 public:
  // The control's manager, made when the control has none; null for a null control. Every
  // hook, unhook and find goes through here, and managers are made only here. Also frees the
  // detached managers that wait, and lets go of managers whose control was freed without a
  // destroy message.
  static TQzWinProcMan* GetWinProcMan(Control* control);

  ~TQzWinProcMan() override;

  Control* GetControl() const { return control_; }
  // False once the control is gone (freed without its destroy message reaching the manager).
  bool ControlAlive() const { return !control_life_.expired(); }

  void CallOriginalWndProc(TMessage& msg) override;

 protected:
  bool IsOwnerDestroying() override;
  // Puts back the WindowProc the control had when the manager was made, dropping any that was
  // set in front of the manager since.
  void RestoreWindowProc() override;

 private:
  explicit TQzWinProcMan(Control* control);

  Control* control_;
  std::weak_ptr<const void> control_life_;
  TWndMethod saved_window_proc_;
};

// Every manager that is bound to a control.
const std::vector<TQzWPM*>& WinProcMans();

}  // namespace qz
