/*
 * Stores the class-name lists and the root flag; after each change it either reactivates the
 * controller (for targets) or rebuilds it, and CanDescend keeps the walk out of classes named in
 * except_inside_.
 */
#include "qz/hooks/custom_global_controller.h"

namespace qz {

TQzCustomGlobalController::TQzCustomGlobalController(Component* owner,
                                                     std::vector<std::string> class_names)
    : TQzAbstractGlobalController(owner, [&] {
        // The own class name is appended after those passed in by derived classes before the base
        // receives the list.
        class_names.emplace_back("TQzCustomGlobalController");
        return std::move(class_names);
      }()) {}

void TQzCustomGlobalController::SetTargets(std::vector<std::string> value) {
  targets_ = std::move(value);
  ListChanged(targets_);
}

void TQzCustomGlobalController::SetExcepting(std::vector<std::string> value) {
  excepting_ = std::move(value);
  ListChanged(excepting_);
}

void TQzCustomGlobalController::SetExceptInside(std::vector<std::string> value) {
  except_inside_ = std::move(value);
  ListChanged(except_inside_);
}

void TQzCustomGlobalController::SetIncludeControl(bool value) {
  // An unchanged value skips the rebuild.
  if (value == include_control_) return;
  include_control_ = value;
  Rebuild();
}

bool TQzCustomGlobalController::CanDescend(Control* c) {
  return !ClassInList(c, except_inside_);
}

void TQzCustomGlobalController::ListChanged(const std::vector<std::string>& list) {
  // Compared by address, not contents, so only targets_ itself leads to reactivation.
  if (&list == &targets_) {
    Deactivate();
    Activate();
  } else {
    Rebuild();
  }
}

}  // namespace qz
