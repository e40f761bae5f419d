#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/object/object.h"
#include "engine/object/slot_table.h"

namespace sky {

// Weak reference to a game object or component: null once the target is destroyed.
// Long-lived links between objects are Refs; raw pointers live only inside a call.
template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!table_) return nullptr;
    Object* o = table_->Resolve(index_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset(T* target = nullptr) {
    if (!target) {
      table_ = nullptr;
      index_ = generation_ = 0;
      return;
    }
    const Object* o = target;
    table_ = o->slotTable();
    index_ = o->slotIndex();
    generation_ = o->slotGeneration();
  }
  // True when both name the same slot (two dead references to different objects differ).
  bool operator==(const Ref& other) const {
    return table_ == other.table_ && index_ == other.index_ && generation_ == other.generation_;
  }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  const SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* target) {
  return Ref<T>(target);
}

}  // namespace sky
