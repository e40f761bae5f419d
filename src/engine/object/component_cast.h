#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/object/component.h"

namespace sky {

// dynamic_cast<T*> of a component, with the answer remembered per dynamic type: where T sits
// inside a complete object of a given type (or that it is not there) never changes, and
// finding a component by type walks past several others each time (every contact, pool
// take and stat look-up does). The memory is a small table per T. Types whose hashes meet
// take the next free slots of a short run, so that two types met by turns (the components
// of one object) do not push each other out; past the run a type replaces the first.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    struct Slot {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;  // kNotThere when the type holds no T
    };
    constexpr std::ptrdiff_t kNotThere = PTRDIFF_MIN;
    constexpr size_t kSlots = 128, kRun = 4;
    static Slot table[kSlots + kRun - 1];
    const std::type_info* type = &typeid(*c);
    Slot* const first = &table[(reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57];
    Slot* slot = first;
    for (; slot != first + kRun && slot->type; ++slot)
      if (slot->type == type) {
        if (slot->offset == kNotThere) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot->offset);
      }
    if (slot == first + kRun) slot = first;
    T* cast = dynamic_cast<T*>(c);
    slot->type = type;
    slot->offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotThere;
    return cast;
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace sky
