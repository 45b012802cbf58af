/*
 * Builds the string holder, and finds one by name among an owner's components; FindStringer
 * returns the first match in component order.
 */
#include "qz/qz_stringer.h"

#include <utility>

namespace qz {

TQzStringer::TQzStringer(Component* owner, std::string name)
    : Component(owner, {"TQzStringer", "TComponent"}), name_(std::move(name)) {}

TQzStringer* FindStringer(const Component& owner, const std::string& name) {
  for (Component* c : owner.Components()) {
    auto* stringer = dynamic_cast<TQzStringer*>(c);
    if (stringer && stringer->Name() == name) return stringer;
  }
  return nullptr;
}

}  // namespace qz
