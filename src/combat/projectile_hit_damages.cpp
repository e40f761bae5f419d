/*
 * Spends a per-flight damage budget on what a projectile touches. The launch event refills the
 * budget, and solid and trigger contacts both go through Hit, which decides whether the shot deals
 * damage, flies on or is disabled.
 */
#include "combat/projectile_hit_damages.h"

#include <cmath>

#include "combat/combat_checks.h"
#include "combat/damage_rounding.h"
#include "combat/deal_damage.h"
#include "combat/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"

namespace sky {

void ProjectileHitDamages::Awake() {
  if (!projectile) projectile = Ref<ProjectileBase>(GetComponent<ProjectileBase>());
  if (ProjectileBase* p = projectile.get()) p->onLaunch.Add(this, [this] { OnLaunch(); });
}

void ProjectileHitDamages::OnLaunch() { remainingDamages = RoundUpDamage(damageUp.Value()); }

void ProjectileHitDamages::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Hit(*collision.collider, true);
}

void ProjectileHitDamages::Hit(Collider& other, bool stop) {
  ProjectileBase* p = projectile.get();
  if (!p) return;
  Damageable* victim = FindDamageable(other.gameObject());
  if (!victim) {
    if (stop && !invincible) p->Disable();
    return;
  }
  // A victim already at zero hit points costs no budget and does not stop the shot, piercing or
  // not.
  if (victim->CurrentHp() == 0) return;
  const DamagerData from{Ref<Transform>(&transform()), p->LaunchData().launcher, p->team};
  const int32_t dealt = DealDamageWithCrit(*victim, remainingDamages, from);
  if (!invincible) remainingDamages -= dealt;
  // With a budget of 10 and 4 dealt, 6 remain and a piercing shot flies on; a hit that deals 0
  // ends it whatever is left.
  if (passThrow && dealt != 0 && remainingDamages > 0) return;
  p->Disable();
}

void ProjectileHitDamages::Reflect(TypeBuilder<ProjectileHitDamages>& t) {
  t.Field("projectile", &ProjectileHitDamages::projectile)
      .Field("damageUp", &ProjectileHitDamages::damageUp)
      .Field("passThrow", &ProjectileHitDamages::passThrow)
      .Field("invincible", &ProjectileHitDamages::invincible);
  t.Validate(+[](const ProjectileHitDamages& h, LoadContext& ctx) {
    combat_checks::DefaultRange(ctx, "damageUp", h.damageUp, 0, 1e6f);
  });
}

}  // namespace sky
