#pragma once

namespace sky {
class TypeRegistry;
// Registers the stat, item and run-level types.
void RegisterProgressionTypes(TypeRegistry& registry);
}  // namespace sky
