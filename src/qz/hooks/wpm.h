// Prioritised hooks in front of a window procedure. Several components that know nothing of
// each other intercept the messages of one control: each registers a hook with a priority, and
// every message runs through the hooks from the highest priority down; a hook decides whether
// the message goes on. The base entry (priority 0) stands for the procedure that was there
// before, so hooks of negative priority run after it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "qz/base/messages.h"

namespace qz {

class TQzWPM;

// A hook: an operation bound to its object. Two hooks are equal when both the operation and
// the object are equal, so that an object can find and remove the hook it registered.
// data is the hook's own word from its item (the hook may change it); next continues the
// chain with the same message.
class TQzWPMHookProc {
 public:
  using Code = void (*)(void* object, TQzWPM* sender, TMessage& msg, std::int32_t& data,
                        const TWndMethod& next);

  TQzWPMHookProc() = default;
  TQzWPMHookProc(void* object, Code code) : object_(object), code_(code) {}

  // The hook that calls object->Method(sender, msg, data, next).
  template <auto Method, class T>
  static TQzWPMHookProc Of(T* object) {
    return TQzWPMHookProc(object, &Call<Method, T>);
  }

  explicit operator bool() const { return code_ != nullptr; }
  friend bool operator==(const TQzWPMHookProc& a, const TQzWPMHookProc& b) {
    return a.object_ == b.object_ && a.code_ == b.code_;
  }
  void operator()(TQzWPM* sender, TMessage& msg, std::int32_t& data, const TWndMethod& next) const {
    code_(object_, sender, msg, data, next);
  }

 private:
  template <auto Method, class T>
  static void Call(void* object, TQzWPM* sender, TMessage& msg, std::int32_t& data,
                   const TWndMethod& next) {
    (static_cast<T*>(object)->*Method)(sender, msg, data, next);
  }

  void* object_ = nullptr;
  Code code_ = nullptr;
};

// One registered hook. The base entry has an empty Proc.
struct TQzWPMItem {
  TQzWPMItem(std::int32_t priority, std::int32_t data, TQzWPMHookProc proc)
      : Proc(proc), Priority(priority), Data(data) {}
  TQzWPMHookProc Proc;
  std::int32_t Priority;
  // Belongs to whoever registered the hook.
  std::int32_t Data;
};

class TQzWPM {
 public:
  TQzWPM();
  virtual ~TQzWPM();
  TQzWPM(const TQzWPM&) = delete;
  TQzWPM& operator=(const TQzWPM&) = delete;

  // Calls the procedure that stood there before the manager.
  virtual void CallOriginalWndProc(TMessage& msg) = 0;
  // Registers proc. True when a new item was added; false when proc was registered already
  // (its data word is updated, or its item moves to the new priority), when proc is empty and
  // when the manager is detached. Among equal priorities the later registration runs first.
  virtual bool HookWindowProc(std::int32_t priority, std::int32_t data, TQzWPMHookProc proc);
  // Removes the highest item of proc. False when there is none or the manager is detached.
  virtual bool UnhookWindowProc(TQzWPMHookProc proc);
  // The highest item of proc, or null (also when detached). Callers read its Data.
  virtual TQzWPMItem* FindWindowProcHook(TQzWPMHookProc proc);

  // The entry the owner's window procedure calls.
  void WndProc(TMessage& msg);
  // One step of the chain; every hook gets it as its next procedure.
  void DispatchNext(TMessage& msg);
  // Lets go of the owner: drops the hooks, puts the old procedure back and waits on the
  // deferred list to be freed.
  void Detach();

  // Set by the destroy message of an owner that is being destroyed; hooks use it to let go.
  bool DestroyMark() const { return destroy_mark_; }
  bool Detached() const { return !items_.has_value(); }
  // Dispatches of this manager that are running now (messages nest).
  std::size_t DispatchDepth() const { return positions_.size(); }

 protected:
  virtual bool IsOwnerDestroying() { return true; }
  virtual void RestoreWindowProc() = 0;

  // The list of managers this one is registered in; set by the derived class.
  std::vector<TQzWPM*>* owner_list_ = nullptr;

  // Drops the items and leaves the owner list; for the destructors of managers that were never
  // detached (RestoreWindowProc cannot be called from the base destructor).
  void ReleaseUndetached();

 private:
  using ItemPtr = std::shared_ptr<TQzWPMItem>;
  void RemoveAt(std::size_t index);
  void InsertAt(std::size_t index, ItemPtr item);
  void LeaveOwnerList();

  bool destroy_mark_ = false;
  // Ascending priority; absent once detached. Items are shared so that a hook that removes
  // itself while it runs keeps its item (and its data word) until it returns.
  std::optional<std::vector<ItemPtr>> items_;
  // For each dispatch in progress, the index of the item at which it stands.
  std::vector<std::ptrdiff_t> positions_;
  TWndMethod dispatch_next_;
};

// Frees the detached managers whose dispatches have all returned; the others wait for a later
// call.
void ReleaseDeferredWinProcMans();
// Detached managers that wait to be freed.
const std::vector<TQzWPM*>& DeferredWinProcMans();

}  // namespace qz
