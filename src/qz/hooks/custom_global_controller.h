// A global controller that chooses controls by class name: Targets name the classes to hook,
// Excepting the classes never to hook, ExceptInside the classes whose contents are skipped.
// A name stands for the class and every class derived from it.
#pragma once

#include <string>
#include <vector>

#include "qz/hooks/abstract_global_controller.h"

namespace qz {

class TQzCustomGlobalController : public TQzAbstractGlobalController {
 public:
  TQzCustomGlobalController(Component* owner, std::vector<std::string> class_names);

  // The lists change only through their writers, each of which reports the change once.
  const std::vector<std::string>& Targets() const { return targets_; }
  void SetTargets(std::vector<std::string> value);
  const std::vector<std::string>& Excepting() const { return excepting_; }
  void SetExcepting(std::vector<std::string> value);
  const std::vector<std::string>& ExceptInside() const { return except_inside_; }
  void SetExceptInside(std::vector<std::string> value);

  // Whether the root itself is hooked whatever its class.
  bool IncludeControl() const { return include_control_; }
  void SetIncludeControl(bool value);

 protected:
  bool CanDescend(Control* c) override;
  // A new target list may make a ready controller active; the other lists only matter to an
  // active one.
  virtual void ListChanged(const std::vector<std::string>& list);

 private:
  std::vector<std::string> targets_;
  std::vector<std::string> excepting_;
  std::vector<std::string> except_inside_;
  bool include_control_ = false;
};

}  // namespace qz
