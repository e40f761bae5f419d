#pragma once

namespace sky {
class TypeRegistry;
// Registers the toolkit's component types and records.
void RegisterToolkitTypes(TypeRegistry& registry);
}  // namespace sky
