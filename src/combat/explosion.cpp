/*
 * Deals a blast in one pass: the damage is rounded up and rolled for a critical, the colliders in
 * reach are gathered into a fixed buffer, and each one's Damageable is hit, with an optional
 * linear falloff. The effect plays last, whether or not anything was hit.
 */
#include "combat/explosion.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "combat/combat_checks.h"
#include "combat/damage_rounding.h"
#include "combat/damageable.h"
#include "combat/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"

namespace sky {

void Explosion::Explode(const DamagerData& from) {
  int32_t damages = RoundUpDamage(damagesUp.Value());
  bool crit = false;
  // Without its launch point (the weapon went while the shot flew) the blast has no shooter to roll for.
  if (from.launcher) {
    // Rolled before the loop so that all victims share the result; HitCollider passes the flag on
    // to TakeDamages, which does not roll.
    const Damageable::CritResult r = Damageable::ModifyDamagesWithCrit(from, damages);
    damages = r.damages;
    crit = r.crit;
  }
  const glm::vec3 center = transform().position();
  // Only colliders with a Damageable to hurt come back: most of what a blast touches is shots.
  const int n = Physics::OverlapSphere(center, explosionRadius, Physics::kAllLayers, results_,
                                       [](const GameObject& owner) { return FindDamageable(owner) != nullptr; });
  for (int i = 0; i < n; ++i)
    if (Collider* c = results_[size_t(i)]) HitCollider(*c, center, from, damages, crit);
  FX::TryPlayInstance(explosionFx.get(), &transform(), transform().parent());
}

void Explosion::HitCollider(Collider& collider, const glm::vec3& center, const DamagerData& from, int32_t damages,
                            bool crit) {
  Damageable* victim = FindDamageable(collider.gameObject());
  if (!victim) return;
  if (reduceDamagesWithDist) {
    // With radius 4 and distance 1, f is 0.75, so 20 damage becomes 15. A large collider can
    // overlap the sphere while its origin lies outside; the max then gives 0, as negative damage
    // would raise hit points.
    const float f = std::max(0.0f, 1.0f - glm::distance(collider.transform().position(), center) / explosionRadius);
    damages = TruncateDamage(f * float(damages));
  }
  victim->TakeDamages(damages, from, crit);
}

void Explosion::Reflect(TypeBuilder<Explosion>& t) {
  t.Field("explosionRadius", &Explosion::explosionRadius)
      .Field("damagesUp", &Explosion::damagesUp)
      .Field("reduceDamagesWithDist", &Explosion::reduceDamagesWithDist)
      .Field("explosionFx", &Explosion::explosionFx);
  t.Validate(+[](const Explosion& e, LoadContext& ctx) {
    // HitCollider divides by the radius, so it has to be above 0.
    combat_checks::Range(ctx, "explosionRadius", e.explosionRadius, 1e-3f, 1e4f);
    combat_checks::DefaultRange(ctx, "damagesUp", e.damagesUp, 0, 1e6f);
  });
}

}  // namespace sky
