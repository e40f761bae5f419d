#pragma once

namespace sky {
class TypeRegistry;
// Registers the world's component types: sections, level builders, optional elements, ground.
void RegisterWorldTypes(TypeRegistry& registry);
}  // namespace sky
