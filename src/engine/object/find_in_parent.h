#pragma once
#include <type_traits>

#include "engine/object/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sky {

// T's registered type, looked up once.
template <class T>
const TypeInfo* RegisteredFinalType() {
  static_assert(std::is_final_v<T>, "told apart by exact type: T must be final");
  static const TypeInfo* registered = nullptr;
  if (!registered) registered = TypeRegistry::Global().Get<T>();
  return registered;  // null while T is not registered: the searches fall back to casts
}

// The component of type T on `go` or on its nearest ancestor, skipping objects switched off
// themselves (as GetComponentInParent does). For searches made many times a step (contacts,
// blasts, critical rolls, a launch's stats): components are told apart by their registered
// type rather than by a cast each, so T must be final.
template <class T>
T* FindInParent(const GameObject& go) {
  const TypeInfo* registered = RegisteredFinalType<T>();
  if (!registered) return go.GetComponentInParent<T>();
  return static_cast<T*>(go.FindInParentOfType(registered));
}

// GetComponent<T>() for a final T, the same way: the component on `go` itself.
template <class T>
T* FindOn(const GameObject& go) {
  const TypeInfo* registered = RegisteredFinalType<T>();
  if (!registered) return go.GetComponent<T>();
  return static_cast<T*>(go.FindOfType(registered));
}

}  // namespace sky
