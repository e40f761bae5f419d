#pragma once

namespace sky {
class TypeRegistry;
// Registers the animation components.
void RegisterAnimTypes(TypeRegistry& registry);
}  // namespace sky
