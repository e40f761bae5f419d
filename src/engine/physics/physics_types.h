#pragma once

namespace sky {
class TypeRegistry;
// Registers the colliders and the rigid body.
void RegisterPhysicsTypes(TypeRegistry& registry);
}  // namespace sky
