#include "combat/weapon_constant_orbiting_projectiles.h"

#include "combat/combat_checks.h"
#include "engine/object/game_object.h"
#include "progression/stats_provider.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

void WeaponConstantOrbitingProjectiles::Start() {
  for (const FloatValue* v : {&projectileCount, &unlockState})
    if (UpgradableStat* stat = v->statOverride.get()) stat->onValueUpdated.Add(this, [this] { Rebuild(); });
  // Switching on at mounting may have made a ring already: keep exactly one.
  Rebuild();
}

void WeaponConstantOrbitingProjectiles::SetShooting(bool value) {
  if (value != shooting) {
    if (value) CreateProjectiles();
    else ReleaseProjectiles();
  }
  shooting = value;
}

void WeaponConstantOrbitingProjectiles::Rebuild() {
  ReleaseProjectiles();
  CreateProjectiles();
}

void WeaponConstantOrbitingProjectiles::CreateProjectiles() {
  const ProjectileOrbiting* prefab = projectilePrefab.get();
  if (!prefab || unlockState.Value() <= 0) return;
  const int n = static_cast<int>(projectileCount.Value());
  if (n <= 0) return;
  const int step = 360 / n;
  Transform* parent = ProjectileLauncher::Ancestor(transform(), ProjectileLauncher::kShotParentDepth);
  ProjectileLaunchData data;
  data.launcher = Ref<Transform>(&transform());
  data.damagesRatio = DamagesRatio;
  int angle = 0;
  for (int i = 0; i < n; ++i, angle += step) {
    ProjectileOrbiting* shot = PoolsManager::InstantiatePrefab(prefab, parent, glm::vec3(0), glm::quat(1, 0, 0, 0), false);
    if (!shot) return;
    StatsProvider::CopyFromParent(gameObject(), shot->gameObject());
    // Switched on before its launch, so that a fresh instance's components are awake and
    // hear the launch (a hit budget set at launch, for one).
    shot->gameObject().SetActive(true);
    shot->Launch(float(angle), data);
    projectiles.emplace_back(shot);
  }
}

void WeaponConstantOrbitingProjectiles::ReleaseProjectiles() {
  for (const Ref<ProjectileBase>& ref : projectiles) {
    ProjectileBase* shot = ref.get();
    if (!shot) continue;
    // One that already ended its flight and went back (or serves another ring now) is not ours.
    const PooledObject* pooled = shot->GetComponent<PooledObject>();
    if (pooled && !pooled->Used()) continue;
    if (shot->LaunchData().launcher.get() != &transform()) continue;
    PoolsManager::ReleaseObject(&shot->gameObject());
  }
  projectiles.clear();
}

void WeaponConstantOrbitingProjectiles::Reflect(TypeBuilder<WeaponConstantOrbitingProjectiles>& t) {
  t.template Base<Weapon>();
  t.Field("projectilePrefab", &WeaponConstantOrbitingProjectiles::projectilePrefab);
  t.Validate(+[](const WeaponConstantOrbitingProjectiles& w, LoadContext& ctx) {
    ValidateStats(w, ctx);
    if (!w.projectilePrefab) {
      LoadContext::Scope s(ctx, "projectilePrefab");
      ctx.Error("an orbiting weapon needs an orbiting projectile template");
    }
  });
}

}  // namespace sky
