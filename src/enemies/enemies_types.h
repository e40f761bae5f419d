#pragma once

namespace sky {
class TypeRegistry;
// Registers the enemy units, their movement laws, the registry and the wave spawner.
void RegisterEnemiesTypes(TypeRegistry& registry);
}  // namespace sky
