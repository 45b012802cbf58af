#include "qz/hooks/win_proc_man.h"

#include "qz/base/control.h"

namespace qz {

namespace {

// Never released, like the deferred list.
std::vector<TQzWPM*>& Live() {
  static auto* list = new std::vector<TQzWPM*>;
  return *list;
}

// A control freed without its destroy message leaves its manager behind; the manager must go
// before a later control at the same address could be taken for that control.
void DetachOrphans() {
  std::vector<TQzWinProcMan*> orphans;
  for (TQzWPM* m : Live()) {
    auto* man = static_cast<TQzWinProcMan*>(m);
    if (!man->ControlAlive()) orphans.push_back(man);
  }
  for (TQzWinProcMan* man : orphans) man->Detach();
}

}  // namespace

const std::vector<TQzWPM*>& WinProcMans() {
  return Live();
}

TQzWinProcMan* TQzWinProcMan::GetWinProcMan(Control* control) {
  ReleaseDeferredWinProcMans();
  DetachOrphans();
  if (!control) return nullptr;
  for (TQzWPM* m : Live()) {
    auto* man = static_cast<TQzWinProcMan*>(m);
    if (man->control_ == control) return man;
  }
  return new TQzWinProcMan(control);
}

TQzWinProcMan::TQzWinProcMan(Control* control)
    : control_(control), control_life_(control->LifeToken()) {
  owner_list_ = &Live();
  saved_window_proc_ = control->WindowProc;
  control->WindowProc = [this](TMessage& m) { WndProc(m); };
  Live().push_back(this);
}

TQzWinProcMan::~TQzWinProcMan() {
  if (!Detached()) RestoreWindowProc();
  ReleaseUndetached();
}

void TQzWinProcMan::CallOriginalWndProc(TMessage& msg) {
  if (ControlAlive() && saved_window_proc_) saved_window_proc_(msg);
}

bool TQzWinProcMan::IsOwnerDestroying() {
  return ControlAlive() && control_->HasState(csDestroying);
}

void TQzWinProcMan::RestoreWindowProc() {
  if (ControlAlive()) control_->WindowProc = saved_window_proc_;
}

}  // namespace qz
