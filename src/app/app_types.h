#pragma once

namespace sky {
class TypeRegistry;
// Registers the application layer's component types and records.
void RegisterAppTypes(TypeRegistry& registry);
}  // namespace sky
