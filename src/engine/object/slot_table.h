#pragma once
#include <cstdint>
#include <vector>

namespace sky {

class Object;

// Weak-reference table of one World: each live object holds one slot; a slot's generation
// moves on when the object dies, so stale references resolve to null. Slot 0 is never used.
class SlotTable {
 public:
  SlotTable() { slots_.push_back({nullptr, 0}); }

  Object* Resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object : nullptr;
  }

  // Returns {index, generation} for a new object.
  std::pair<uint32_t, uint32_t> Acquire(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = uint32_t(slots_.size());
      slots_.push_back({nullptr, 0});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
  }

  void Release(uint32_t index) {
    if (index == 0 || index >= slots_.size()) return;
    slots_[index].object = nullptr;
    ++slots_[index].generation;
    free_.push_back(index);
  }

  size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

 private:
  struct Slot {
    Object* object;
    uint32_t generation;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace sky
