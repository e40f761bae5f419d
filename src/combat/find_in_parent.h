#pragma once
#include "combat/critical_handler.h"
#include "combat/damageable.h"
#include "engine/object/find_in_parent.h"

namespace sky {

// Every contact and every collider in a blast asks for the Damageable it hit.
inline Damageable* FindDamageable(const GameObject& go) { return FindInParent<Damageable>(go); }

}  // namespace sky
