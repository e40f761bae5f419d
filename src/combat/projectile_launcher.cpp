/*
 * Takes a projectile from the pool, prepares it and sends it off in its place in a fan.
 * LaunchProjectile finds the parent to put it under, asks GetLaunchDir for the direction of the
 * given index, and hands the projectile a launch record. The launcher keeps no state between
 * shots, so a caller fires a whole fan by calling once per index.
 */
#include "combat/projectile_launcher.h"

#include <glm/geometric.hpp>

#include "combat/combat_checks.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"
#include "progression/stats_provider.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

// The threshold avoids dividing by a length near zero, which would give huge or NaN components.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0);
}

}  // namespace

Transform& ProjectileLauncher::SpawnOrigin() const {
  Transform* origin = spawnOrigin.get();
  return origin ? *origin : transform();
}

Transform* ProjectileLauncher::Ancestor(Transform& t, int depth) {
  Transform* current = t.parent();
  // The first step up was taken above, so depth 4 climbs at most three more. Testing
  // current->parent() stops at the topmost ancestor instead of running off to null.
  for (int i = 1; i < depth && current && current->parent(); ++i) current = current->parent();
  return current;
}

glm::vec3 ProjectileLauncher::GetLaunchDir(const glm::vec3& target, int idx) const {
  const glm::vec3 origin = SpawnOrigin().position();
  const glm::vec3 v = NormalizedOrZero(glm::vec3(target.x - origin.x, 0, target.z - origin.z));
  if (idx == 0) return v;
  // k is the ring of the fan, shared by two indices: with angleSpread 10, idx 1 and 2 have k = 1
  // and give +10 and -10 degrees, idx 3 and 4 have k = 2 and give +20 and -20.
  const int k = (idx - 1) / 2 + 1;
  const float a = (idx % 2 == 1 ? angleSpread : -angleSpread) * float(k);
  return AngleAxis(a, kVecUp) * v;
}

ProjectileBase* ProjectileLauncher::LaunchProjectile(const glm::vec3& target, AimTarget* targetObj, float damagesRatio,
                                                     int idx) {
  const ProjectileBase* prefab = projectilePrefab.get();
  if (!prefab) return nullptr;
  Transform* parent = Ancestor(transform(), kShotParentDepth);
  ProjectileBase* shot =
      PoolsManager::InstantiatePrefab(prefab, parent, glm::vec3(0), glm::quat(1, 0, 0, 0), false);
  if (!shot) return nullptr;
  StatsProvider::CopyFromParent(gameObject(), shot->gameObject());
  Transform& origin = SpawnOrigin();
  glm::vec3 d = GetLaunchDir(target, idx);
  // Stats and position are in place before SetActive, so nothing that runs on activation sees
  // those of an earlier flight. Launch follows once the object is active.
  shot->transform().SetPosition(origin.position() + d * initDelta);
  shot->gameObject().SetActive(true);
  d = NormalizedOrZero(d);
  ProjectileLaunchData data;
  data.launcher = Ref<Transform>(&origin);
  data.targetPos = target;
  data.targetObj = Ref<AimTarget>(targetObj);
  data.dir = d;
  data.damagesRatio = damagesRatio;
  shot->Launch(data);
  return shot;
}

void ProjectileLauncher::Reflect(TypeBuilder<ProjectileLauncher>& t) {
  t.Field("projectilePrefab", &ProjectileLauncher::projectilePrefab)
      .Field("spawnOrigin", &ProjectileLauncher::spawnOrigin)
      .Field("initDelta", &ProjectileLauncher::initDelta)
      .Field("angleSpread", &ProjectileLauncher::angleSpread);
  t.Validate(+[](const ProjectileLauncher& l, LoadContext& ctx) {
    combat_checks::Range(ctx, "angleSpread", l.angleSpread, 0, 180);
    combat_checks::Range(ctx, "initDelta", l.initDelta, -1000, 1000);
    // (A projectile template of its own is refused without a pool or a collider.)
    if (!l.projectilePrefab) {
      LoadContext::Scope s(ctx, "projectilePrefab");
      ctx.Error("a launcher needs a projectile template to fire");
    }
  });
}

}  // namespace sky
