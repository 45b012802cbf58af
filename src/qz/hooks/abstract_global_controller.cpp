/*
 * Keeps a subtree of controls hooked while the controller is active and has a root. SetActive and
 * SetControl trigger Activate and Deactivate, which run the recursive HookTree and UnhookTree
 * walks and leave the per-control work to derived classes. activated_ records whether the hooks
 * are in place, separately from the requested active_, so that neither walk runs twice in a row.
 * Hooked controls are also noted with life tokens, so that if the root is freed while hooked, the
 * survivors can be unhooked without the tree.
 */
#include "qz/hooks/abstract_global_controller.h"

#include <algorithm>

#include "qz/base/control.h"

namespace qz {

TQzAbstractGlobalController::TQzAbstractGlobalController(Component* owner,
                                                         std::vector<std::string> class_names)
    : Component(owner, [&] {
        class_names.emplace_back("TQzAbstractGlobalController");
        return std::move(class_names);
      }()) {}

TQzAbstractGlobalController::~TQzAbstractGlobalController() = default;

void TQzAbstractGlobalController::SetActive(bool value) {
  // Setting the same value again does nothing, so no walk repeats.
  if (value == active_) return;
  active_ = value;
  if (value) {
    Activate();
  } else {
    Deactivate();
  }
}

void TQzAbstractGlobalController::SetControl(Control* value) {
  if (value == control_) return;
  if (control_) control_->RemoveFreeNotification(this);
  // Unhooking runs on the old root before the pointer changes, and hooking runs on the new one
  // after. Each step does nothing when not activated, or when CanActivate refuses.
  Deactivate();
  control_ = value;
  if (value) value->FreeNotification(this);
  Activate();
}

void TQzAbstractGlobalController::Notification(Component* component, TOperation operation) {
  Component::Notification(component, operation);
  if (operation != TOperation::opRemove || component != control_ || !control_) return;
  // When nothing is hooked, only the pointer is cleared, so nothing later reaches the freed root.
  if (!activated_) {
    control_ = nullptr;
    return;
  }
  // The root is gone while the hooks are in place, and it was not hooked itself (a hooked
  // root lets go through its destroy message). Its tree cannot be walked any more: drop it
  // and unhook what is left of the noted controls instead.
  activated_ = false;
  control_ = nullptr;
  UnhookNoted();
}

void TQzAbstractGlobalController::BeforeDestruction() {
  Deactivate();
}

void TQzAbstractGlobalController::Activate() {
  if (activated_ || !CanActivate()) return;
  activated_ = true;
  HookTree(control_);
}

bool TQzAbstractGlobalController::CanActivate() {
  return control_ && active_ && !HasState(csDesigning);
}

// By default only the root itself is hooked; returning true lets the walk enter a container's
// children.
bool TQzAbstractGlobalController::CanDescend(Control*) {
  return false;
}

bool TQzAbstractGlobalController::CanDeactivate() {
  return true;
}

void TQzAbstractGlobalController::Deactivate() {
  // When CanDeactivate refuses, the hooks and activated_ stay as they are.
  if (!activated_ || !CanDeactivate()) return;
  activated_ = false;
  UnhookTree(control_);
}

void TQzAbstractGlobalController::Rebuild() {
  // This does nothing unless hooked. Otherwise it makes a full unhook and hook pass, so the walks
  // see the tree as it is now.
  if (!activated_) return;
  Deactivate();
  Activate();
}

void TQzAbstractGlobalController::HookTree(Control* c) {
  if (!c) return;
  HookControl(c);
  if (c->InheritsFrom("TWinControl") && CanDescend(c)) {
    for (Control* inner : c->Controls()) HookTree(inner);
  }
}

void TQzAbstractGlobalController::UnhookTree(Control* c) {
  if (!c) return;
  UnhookControl(c);
  // Unlike HookTree, this walk ignores CanDescend and visits every control inside a container.
  if (c->InheritsFrom("TWinControl")) {
    for (Control* inner : c->Controls()) UnhookTree(inner);
  }
}

bool TQzAbstractGlobalController::ClassInList(const Control* c,
                                              const std::vector<std::string>& list) {
  for (const std::string& name : c->ClassNames()) {
    if (std::find(list.begin(), list.end(), name) != list.end()) return true;
  }
  return false;
}

void TQzAbstractGlobalController::NoteHooked(Control* c) {
  // Removing first keeps one entry per control. The life token lets a later check tell a freed
  // control from a live one at the same address.
  NoteUnhooked(c);
  hooked_.emplace_back(c, c->LifeToken());
}

void TQzAbstractGlobalController::NoteUnhooked(Control* c) {
  // Entries of controls that are gone go too: their addresses may be taken again.
  std::erase_if(hooked_, [c](const auto& e) { return e.first == c || e.second.expired(); });
}

void TQzAbstractGlobalController::UnhookNoted() {
  std::vector<Control*> alive;
  for (const auto& [c, life] : hooked_) {
    // Only controls whose token is alive and that are not being destroyed are kept. hooked_ is
    // cleared before the unhook loop, which walks the separate alive list, so a NoteUnhooked call
    // from UnhookControl cannot disturb the iteration.
    if (!life.expired() && !c->HasState(csDestroying)) alive.push_back(c);
  }
  hooked_.clear();
  for (Control* c : alive) UnhookControl(c);
}

}  // namespace qz
