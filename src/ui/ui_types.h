#pragma once

namespace sky {
class TypeRegistry;
// Registers the interface components of the game's screens.
void RegisterGameUiTypes(TypeRegistry& registry);
}  // namespace sky
