/*
 * Swaps the global auto-sync flag on waking and puts back the value it found when destroyed.
 */
#include "engine/physics/physics_settings.h"

#include "engine/physics/physics.h"

namespace sky {

void PhysicsSettings::Awake() {
  previous_ = Physics::autoSyncTransforms();
  Physics::SetAutoSyncTransforms(autoSyncTransforms);
}

void PhysicsSettings::OnDestroy() { Physics::SetAutoSyncTransforms(previous_); }

}  // namespace sky
