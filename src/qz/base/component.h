// Components: the owner that frees what it owns, state flags, free notifications and the chain
// of class names that controllers match on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

enum ComponentStateFlag : unsigned {
  csLoading = 1u << 0,
  csDesigning = 1u << 1,
  csDestroying = 1u << 2,
};

enum class TOperation { opInsert, opRemove };

class Component {
 public:
  // class_names: the most derived name first; "TComponent" closes every chain.
  Component(Component* owner, std::vector<std::string> class_names);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Frees c the way a component goes: c and everything it owns are marked destroying first,
  // then each gets its BeforeDestruction (a control sends WM_DESTROY through its window
  // procedure), and only then do the C++ destructors run, owned components before their owner
  // (last owned first). Null does nothing.
  static void Free(Component* c);

  Component* Owner() const { return owner_; }
  const std::vector<Component*>& Components() const { return components_; }

  unsigned ComponentState() const { return state_; }
  bool HasState(ComponentStateFlag f) const { return (state_ & f) != 0; }
  void SetLoading(bool on) { SetFlag(csLoading, on); }
  void SetDesigning(bool on) { SetFlag(csDesigning, on); }

  // other hears Notification(this, opRemove) when this component goes, and the other way
  // round. Asking twice registers once.
  void FreeNotification(Component* other);
  void RemoveFreeNotification(Component* other);

  // Expires once the component is gone, whichever way it went (Free, or a plain delete that
  // sends no destroy message). Whoever keeps a pointer to a component it does not own checks
  // this before use, since another component may later live at the same address.
  std::weak_ptr<const void> LifeToken() const { return life_; }

  const std::vector<std::string>& ClassNames() const { return class_names_; }
  const std::string& ClassName() const { return class_names_.front(); }
  bool InheritsFrom(std::string_view name) const;

 protected:
  // Told of components that join (opInsert, as owned) or go (opRemove, owned or linked by
  // FreeNotification).
  virtual void Notification(Component* component, TOperation operation);
  // Runs once, after the whole tree was marked destroying and before any destructor.
  virtual void BeforeDestruction() {}

 private:
  void SetFlag(ComponentStateFlag f, bool on) { state_ = on ? (state_ | f) : (state_ & ~f); }
  void MarkTree();
  void BeforeDestructionTree();
  static void DeleteTree(Component* c);
  void Unlink(Component* other);

  Component* owner_;
  std::vector<Component*> components_;
  std::vector<Component*> free_notifies_;
  std::vector<std::string> class_names_;
  unsigned state_ = 0;
  bool before_destruction_done_ = false;
  // Released after every destructor of the component has run.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace qz
