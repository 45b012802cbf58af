// The string-holder component: a named component of a form that keeps lines of text, so that
// a form's fixed lists are found among its components by name.
#pragma once

#include <string>
#include <vector>

#include "qz/base/component.h"
#include "qz/stringer.h"

namespace qz {

class TQzStringer : public Component {
 public:
  TQzStringer(Component* owner, std::string name);

  const std::string& Name() const { return name_; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // The lines; a holder that keeps them elsewhere gives its own storage here.
  virtual std::vector<std::string>& Items() { return items_.Items(); }
  const std::vector<std::string>& Items() const { return const_cast<TQzStringer*>(this)->Items(); }
  // Copies the given lines into Items.
  void SetItems(const std::vector<std::string>& lines) { Items() = lines; }

 private:
  std::string name_;
  int tag_ = 0;
  Stringer items_;
};

// The holder of owner's components with this name, or null.
TQzStringer* FindStringer(const Component& owner, const std::string& name);

}  // namespace qz
