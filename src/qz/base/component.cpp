/*
 * Keeps the ownership tree, where joining an owner puts the component in its list and notifies it,
 * and leaving removes and notifies it. Free marks the whole tree, runs BeforeDestruction over it,
 * then deletes bottom-up. Free notifications are stored on both sides, so whichever component goes
 * unlinks itself from the other.
 */
#include "qz/base/component.h"

#include <algorithm>

namespace qz {

Component::Component(Component* owner, std::vector<std::string> class_names)
    : owner_(owner), class_names_(std::move(class_names)) {
  // Closes the chain with TComponent only when it is not already the last name.
  if (class_names_.empty() || class_names_.back() != "TComponent") {
    class_names_.push_back("TComponent");
  }
  if (owner_) {
    owner_->components_.push_back(this);
    owner_->Notification(this, TOperation::opInsert);
  }
}

Component::~Component() {
  state_ |= csDestroying;
  // Normally Free emptied this list already; a component deleted directly still frees its own.
  while (!components_.empty()) Free(components_.back());
  // Walked on a copy, since Notification handlers may change the links while the walk runs.
  const auto linked = free_notifies_;
  for (Component* other : linked) {
    other->Unlink(this);
    other->Notification(this, TOperation::opRemove);
  }
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::find(list.begin(), list.end(), this));
    owner_->Notification(this, TOperation::opRemove);
  }
}

void Component::Free(Component* c) {
  if (!c) return;
  c->MarkTree();
  c->BeforeDestructionTree();
  DeleteTree(c);
}

void Component::MarkTree() {
  state_ |= csDestroying;
  for (Component* owned : components_) owned->MarkTree();
}

void Component::BeforeDestructionTree() {
  if (!before_destruction_done_) {
    before_destruction_done_ = true;
    BeforeDestruction();
  }
  // A handler may free an owned component on the way; walk a copy and skip the gone ones.
  const auto owned = components_;
  for (Component* c : owned) {
    if (std::find(components_.begin(), components_.end(), c) != components_.end()) {
      c->BeforeDestructionTree();
    }
  }
}

void Component::DeleteTree(Component* c) {
  while (!c->components_.empty()) DeleteTree(c->components_.back());
  delete c;
}

void Component::FreeNotification(Component* other) {
  if (!other || other == this) return;
  // Both sides get the link, each at most once.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), other) == free_notifies_.end()) {
    free_notifies_.push_back(other);
  }
  auto& back = other->free_notifies_;
  if (std::find(back.begin(), back.end(), this) == back.end()) back.push_back(this);
}

void Component::RemoveFreeNotification(Component* other) {
  if (!other) return;
  Unlink(other);
  other->Unlink(this);
}

void Component::Unlink(Component* other) {
  free_notifies_.erase(std::remove(free_notifies_.begin(), free_notifies_.end(), other),
                       free_notifies_.end());
}

bool Component::InheritsFrom(std::string_view name) const {
  return std::any_of(class_names_.begin(), class_names_.end(),
                     [&](const std::string& n) { return n == name; });
}

void Component::Notification(Component*, TOperation) {}

}  // namespace qz
