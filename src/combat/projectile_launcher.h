#pragma once
#include <glm/vec3.hpp>

#include "combat/aim_target.h"
#include "combat/projectile_base.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// On a weapon: places and launches the projectiles of a shot from its spawn point, the first
// straight at the target and the others fanned out to alternating sides angleSpread apart.
// Shots come from the pool and live under the launcher's fourth ancestor, an object that does
// not move with the plane (the run's dynamic container).
class ProjectileLauncher : public Component {
 public:
  static constexpr int kShotParentDepth = 4;

  // Authored.
  Ref<ProjectileBase> projectilePrefab;
  Ref<Transform> spawnOrigin;  // the launch point; this object's own transform when empty
  float initDelta = 0;         // how far ahead along the launch direction a shot starts
  float angleSpread = 0;       // degrees between neighbours of a fan

  // Fires projectile `idx` of a shot (0 .. count - 1); returns it (null without a template).
  ProjectileBase* LaunchProjectile(const glm::vec3& target, AimTarget* targetObj, float damagesRatio, int idx);
  // Horizontal and unit length (zero for a target on the spawn point): 0, +s, -s, +2s, -2s ...
  // degrees from the direction to the target, positive turning from +z toward +x.
  glm::vec3 GetLaunchDir(const glm::vec3& target, int idx) const;

  Transform& SpawnOrigin() const;
  // The `depth`-th ancestor of `t`, or its topmost one when the chain is shorter (null for a root).
  static Transform* Ancestor(Transform& t, int depth);

  static void Reflect(TypeBuilder<ProjectileLauncher>& t);
};

}  // namespace sky
