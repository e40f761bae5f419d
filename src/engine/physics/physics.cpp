/*
 * Forwards static calls to the physics world of the current World, and layer calls to the shared
 * layer matrix. The auto-sync flag is global, not kept per World.
 */
#include "engine/physics/physics.h"

#include "engine/object/world.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"

namespace sky {
namespace {
bool g_autoSync = true;

// Only looks a physics world up and never creates one, so callers must handle null: a query then
// finds 0 colliders and a sync does nothing.
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? PhysicsWorld::Find(*w) : nullptr;
}
}  // namespace

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> results) {
  return OverlapSphere(center, radius, layerMask, results, nullptr);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> results,
                           ObjectFilter keep) {
  PhysicsWorld* pw = Current();
  if (!pw) return 0;
  // Must come before the query, which tests the poses stored at the last sync.
  if (g_autoSync) pw->SyncTransforms();
  return pw->OverlapSphere(center, radius, layerMask, results, keep);
}

bool Physics::autoSyncTransforms() { return g_autoSync; }
void Physics::SetAutoSyncTransforms(bool on) { g_autoSync = on; }

void Physics::SyncTransforms() {
  if (PhysicsWorld* pw = Current()) pw->SyncTransforms();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !LayerMatrix::Collides(layerA, layerB); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  LayerMatrix::SetCollides(layerA, layerB, !ignore);
}

}  // namespace sky
