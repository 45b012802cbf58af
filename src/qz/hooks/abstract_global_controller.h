// A component without a window of its own that hooks every control of a subtree of a form: a
// root control and, recursively, the controls inside it. This level walks the tree and keeps
// the active state; what hooking a control means is left to the classes above.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qz/base/component.h"

namespace qz {

class Control;

class TQzAbstractGlobalController : public Component {
 public:
  // class_names: the most derived name first.
  TQzAbstractGlobalController(Component* owner, std::vector<std::string> class_names);
  ~TQzAbstractGlobalController() override;

  bool Active() const { return active_; }
  void SetActive(bool value);
  // The root of the subtree.
  Control* GetControl() const { return control_; }
  void SetControl(Control* value);
  // True while the hooks are in place.
  bool Activated() const { return activated_; }

 protected:
  void Notification(Component* component, TOperation operation) override;
  // The destructor of a class level cannot reach the overrides above it, so the unhook walk
  // runs here, before any destructor, when the controller is freed the usual way.
  void BeforeDestruction() override;

  virtual void Activate();
  virtual bool CanActivate();
  virtual bool CanDescend(Control* c);
  virtual bool CanDeactivate();
  virtual void Deactivate();
  virtual void HookControl(Control* c) = 0;
  virtual void UnhookControl(Control* c) = 0;
  virtual void Rebuild();

  void HookTree(Control* c);
  void UnhookTree(Control* c);
  // True when c's class or one of the classes it derives from is named in list (whole names,
  // case-sensitive).
  static bool ClassInList(const Control* c, const std::vector<std::string>& list);

  // The classes above note every control they hooked and let go of, so that the controller can
  // unhook controls it can no longer reach through the tree (the root went without telling).
  void NoteHooked(Control* c);
  void NoteUnhooked(Control* c);
  // Unhooks every noted control that still exists and is not being destroyed.
  void UnhookNoted();

 private:
  bool active_ = true;
  Control* control_ = nullptr;
  bool activated_ = false;
  std::vector<std::pair<Control*, std::weak_ptr<const void>>> hooked_;
};

}  // namespace qz
