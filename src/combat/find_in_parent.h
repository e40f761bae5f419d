#pragma once
#include "combat/critical_handler.h"
#include "combat/damageable.h"
#include "engine/object/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sky {

// The component of type T on `go` or on its nearest ancestor, skipping objects switched off
// themselves (as GetComponentInParent does). Every contact, every collider in a blast and every
// critical roll asks this, mostly walking past several components, so they are told apart by
// their registered type rather than by a cast each; T must therefore be final.
template <class T>
T* FindInParent(const GameObject& go) {
  static_assert(std::is_final_v<T>, "told apart by exact type: T must be final");
  static const TypeInfo* registered = nullptr;
  if (!registered) registered = TypeRegistry::Global().Get<T>();
  if (!registered) return go.GetComponentInParent<T>();
  return static_cast<T*>(go.FindInParentOfType(registered));
}

inline Damageable* FindDamageable(const GameObject& go) { return FindInParent<Damageable>(go); }

}  // namespace sky
