/*
 * Registers the collider types, the rigid body and the physics settings component, each under its
 * class name, so one call covers the set.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace sky {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  // The base is registered too, ahead of MeshCollider, whose Reflect names it as its base.
  registry.Register<Collider>("Collider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<PhysicsSettings>("PhysicsSettings");
}

}  // namespace sky
