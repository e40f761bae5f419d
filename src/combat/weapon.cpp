/*
 * Decides whether a mounted weapon fires and launches the projectiles of each shot. SetAim links
 * the weapon to its aim, UpdateShoot reads that aim's verdict and the time since the last shot,
 * and Shoot records the times and hands the projectiles to the launcher. The aim has to be updated
 * before UpdateShoot, or the decision rests on the previous frame.
 */
#include "combat/weapon.h"

#include <string>

#include "combat/combat_checks.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace sky {

void Weapon::SetAim(WeaponAim* newAim) {
  aim = Ref<WeaponAim>(newAim);
  // The aim keeps its own copy of aimDef, so a later change here reaches it only through another
  // SetAim.
  if (newAim) newAim->SetAimDef(aimDef);
}

void Weapon::UpdateShoot() {
  if (!shooting || unlockState.Value() <= 0) return;
  const WeaponAim* a = aim.get();
  if (!a || !a->HasTarget()) return;
  // The delay counts from the frame that fired, so lateness is not made up: a delay of 0.1 with
  // frames of 0.04 gives a shot every 0.12.
  if (Time::time() - LastShotTime >= autoShootDelay.Value()) Shoot();
}

void Weapon::Shoot() {
  ProjectileLauncher* launcher = projectileLauncher.get();
  if (!launcher) return;
  LastShotTime = Time::time();
  LastShotUnscaledTime = Time::unscaledTime();
  const WeaponAim* a = aim.get();
  AimTarget* targetObj = a ? a->GetTargetObj() : nullptr;
  const Transform& lt = launcher->transform();
  // Comparing against the float count rounds fractions up: 2.5 launches indices 0, 1 and 2. A
  // count of 0 launches nothing, yet the shot times above are already set.
  for (int idx = 0; projectileCount.Value() > float(idx); ++idx) {
    const glm::vec3 target = aimDef.perfectTarget && a ? a->GetTargetPos()
                                                        : lt.position() + lt.forward() * kForwardTargetDistance;
    launcher->LaunchProjectile(target, targetObj, DamagesRatio, idx);
  }
}

void Weapon::ValidateStats(const Weapon& w, LoadContext& ctx) {
  combat_checks::DefaultRange(ctx, "autoShootDelay", w.autoShootDelay, 0, 1e4f);
  // A shot's projectiles are launched in one loop.
  combat_checks::DefaultRange(ctx, "projectileCount", w.projectileCount, 0, 64);
  combat_checks::DefaultRange(ctx, "unlockState", w.unlockState, -1e6f, 1e6f);
  combat_checks::Count(ctx, "maxWeapons", w.maxWeapons, 0, 64);
}

void Weapon::Reflect(TypeBuilder<Weapon>& t) {
  t.Field("autoShootDelay", &Weapon::autoShootDelay)
      .Field("projectileCount", &Weapon::projectileCount)
      .Field("unlockState", &Weapon::unlockState)
      .Field("projectileLauncher", &Weapon::projectileLauncher)
      .Field("aimDef", &Weapon::aimDef)
      .Field("animator", &Weapon::animator)
      .Field("attackSound", &Weapon::attackSound)
      .Field("weaponBoxFlavourPrefab", &Weapon::weaponBoxFlavourPrefab)
      .Field("maxWeapons", &Weapon::maxWeapons);
  t.Validate(+[](const Weapon& w, LoadContext& ctx) {
    ValidateStats(w, ctx);
    // Accepted as authored (it simply never fires), but almost certainly a slip.
    if (!w.projectileLauncher)
      Log::Warning(ctx.file() + " " + ctx.Pointer() + "/projectileLauncher: the weapon has no launcher and will never fire");
  });
}

}  // namespace sky
