#pragma once

namespace sky {
class TypeRegistry;
// Registers the player's definition and components: the plane, its flight, aim and input.
void RegisterPlayerTypes(TypeRegistry& registry);
}  // namespace sky
