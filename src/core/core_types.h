#pragma once

namespace sky {
class TypeRegistry;
// Registers the core's definitions and components: the run controller, timer, score, camera rig.
void RegisterCoreTypes(TypeRegistry& registry);
}  // namespace sky
