#pragma once

namespace sky {
class TypeRegistry;
// Registers the combat component types.
void RegisterCombatTypes(TypeRegistry& registry);
}  // namespace sky
