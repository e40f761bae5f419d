#include "combat/combat_types.h"

#include "combat/critical_handler.h"
#include "combat/damageable.h"
#include "engine/reflect/type_registry.h"

namespace sky {

void RegisterCombatTypes(TypeRegistry& registry) {
  registry.Register<Damageable>("Damageable");
  registry.Register<CriticalHandler>("CriticalHandler");
}

}  // namespace sky
