#pragma once
#include <type_traits>

#include "engine/object/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sky {

// The component of type T on `go` or on its nearest ancestor, skipping objects switched off
// themselves (as GetComponentInParent does). For searches made many times a step (contacts,
// blasts, critical rolls, a launch's stats): components are told apart by their registered
// type rather than by a cast each, so T must be final.
template <class T>
T* FindInParent(const GameObject& go) {
  static_assert(std::is_final_v<T>, "told apart by exact type: T must be final");
  static const TypeInfo* registered = nullptr;
  if (!registered) registered = TypeRegistry::Global().Get<T>();
  if (!registered) return go.GetComponentInParent<T>();
  return static_cast<T*>(go.FindInParentOfType(registered));
}

}  // namespace sky
