#include "qz/hooks/wpm.h"

#include <algorithm>

namespace qz {

namespace {

// Never released: a manager may wait here until the program ends.
std::vector<TQzWPM*>& Deferred() {
  static auto* list = new std::vector<TQzWPM*>;
  return *list;
}

}  // namespace

const std::vector<TQzWPM*>& DeferredWinProcMans() {
  return Deferred();
}

void ReleaseDeferredWinProcMans() {
  // A manager whose dispatch is still on the call stack would return into freed memory; it
  // stays for a later call. Freeing may run code that detaches again, so take the list first.
  std::vector<TQzWPM*> idle;
  auto& list = Deferred();
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->DispatchDepth() == 0) {
      idle.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  for (TQzWPM* m : idle) delete m;
}

TQzWPM::TQzWPM() : items_(std::in_place) {
  items_->push_back(std::make_shared<TQzWPMItem>(0, 0, TQzWPMHookProc()));
  dispatch_next_ = [this](TMessage& m) { DispatchNext(m); };
}

TQzWPM::~TQzWPM() {
  ReleaseUndetached();
}

void TQzWPM::ReleaseUndetached() {
  if (!items_) return;
  items_.reset();
  LeaveOwnerList();
}

void TQzWPM::LeaveOwnerList() {
  if (!owner_list_) return;
  auto it = std::find(owner_list_->begin(), owner_list_->end(), this);
  if (it != owner_list_->end()) owner_list_->erase(it);
}

void TQzWPM::WndProc(TMessage& msg) {
  if (!items_) return;
  if (msg.Msg == WM_DESTROY && IsOwnerDestroying()) destroy_mark_ = true;
  positions_.push_back(static_cast<std::ptrdiff_t>(items_->size()));
  DispatchNext(msg);
  // The entry goes also when the manager detached, so that the depth tells the deferred
  // release whether this manager is still on the call stack.
  positions_.pop_back();
  if (destroy_mark_) Detach();
}

void TQzWPM::DispatchNext(TMessage& msg) {
  if (!items_ || positions_.empty()) return;
  std::ptrdiff_t& pos = positions_.back();
  if (--pos < 0) return;
  const ItemPtr item = (*items_)[static_cast<std::size_t>(pos)];
  if (!item->Proc) {
    CallOriginalWndProc(msg);
    DispatchNext(msg);
    return;
  }
  item->Proc(this, msg, item->Data, dispatch_next_);
}

bool TQzWPM::HookWindowProc(std::int32_t priority, std::int32_t data, TQzWPMHookProc proc) {
  if (!items_ || !proc) return false;
  auto& items = *items_;
  // An item of proc found at index j: update its word, or move it to the new priority.
  auto registered = [&](std::size_t j) {
    if (items[j]->Priority == priority) {
      items[j]->Data = data;
      return false;
    }
    RemoveAt(j);
    HookWindowProc(priority, data, proc);
    return false;
  };
  for (std::size_t i = items.size(); i >= 1; --i) {
    if (items[i - 1]->Proc == proc) return registered(i - 1);
    if (items[i - 1]->Priority > priority) continue;
    for (std::size_t j = i - 1; j-- > 0;) {
      if (items[j]->Proc == proc) return registered(j);
    }
    InsertAt(i, std::make_shared<TQzWPMItem>(priority, data, proc));
    return true;
  }
  InsertAt(0, std::make_shared<TQzWPMItem>(priority, data, proc));
  return true;
}

bool TQzWPM::UnhookWindowProc(TQzWPMHookProc proc) {
  if (!items_ || !proc) return false;
  for (std::size_t i = items_->size(); i-- > 0;) {
    if ((*items_)[i]->Proc == proc) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}

TQzWPMItem* TQzWPM::FindWindowProcHook(TQzWPMHookProc proc) {
  if (!items_ || !proc) return nullptr;
  for (std::size_t i = items_->size(); i-- > 0;) {
    if ((*items_)[i]->Proc == proc) return (*items_)[i].get();
  }
  return nullptr;
}

// A dispatch that stands above the removed item goes on from one lower; one that stands on it
// (the hook removed itself) goes on with the next lower item.
void TQzWPM::RemoveAt(std::size_t index) {
  items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(index));
  for (std::ptrdiff_t& p : positions_) {
    if (p > static_cast<std::ptrdiff_t>(index)) --p;
  }
}

// The new item takes part in a dispatch in progress only when it lies below the item at which
// that dispatch stands.
void TQzWPM::InsertAt(std::size_t index, ItemPtr item) {
  items_->insert(items_->begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  for (std::ptrdiff_t& p : positions_) {
    if (p > static_cast<std::ptrdiff_t>(index)) ++p;
  }
}

void TQzWPM::Detach() {
  if (!items_) return;
  items_.reset();
  RestoreWindowProc();
  LeaveOwnerList();
  ReleaseDeferredWinProcMans();
  Deferred().push_back(this);
}

}  // namespace qz
