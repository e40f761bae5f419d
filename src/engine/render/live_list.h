#pragma once
#include <vector>

namespace sky {

// The enabled components of one kind, across worlds, for the renderer to walk without
// searching the object trees. A component adds itself in OnEnable and removes itself in
// OnDisable, keeping its slot in `slot`; removal swaps the last entry in (order is not kept).
template <class T>
class LiveList {
 public:
  static LiveList& Get() {
    static LiveList list;
    return list;
  }
  void Add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = int(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  void Remove(int& slot) {
    if (slot < 0 || size_t(slot) >= items_.size()) return;
    size_t i = size_t(slot);
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    *slots_[i] = int(i);
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;
};

}  // namespace sky
