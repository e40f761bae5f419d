#pragma once

namespace sky {
class TypeRegistry;
// Registers the game's types, one call per game folder.
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace sky
