#pragma once

namespace sky {
class TypeRegistry;
// Pause, localization and the small utilities.
void RegisterServicesToolkitTypes(TypeRegistry& registry);
}  // namespace sky
