/*
 * Answers a Damageable's events with effects, all started through Play, which chooses the parent
 * and passes this object's transform.
 */
#include "combat/damageable_fx.h"

#include "engine/object/game_object.h"

namespace sky {

void DamageableFx::Play(const FX* fx) {
  Transform* parent = fxOverrideParent ? fxOverrideParent.get() : transform().parent();
  FX::TryPlayInstance(fx, &transform(), parent);
}

void DamageableFx::OnHit(const DamageableHitData&) {
  const Damageable* d = damageable.get();
  // Hit points are read as the event arrives: once they are at 0 the hit effect is left out.
  if (d && d->CurrentHp() > 0) Play(hitFx.get());
}

void DamageableFx::OnDie(const DamageableDieData& die) {
  // Damageable::Kill raises onDie with an empty killer, so it plays nothing here.
  if (die.killer.damager) Play(dieFx.get());
}

void DamageableFx::OnHeal(const DamageableHealData&) { Play(healFx.get()); }

void DamageableFx::Reflect(TypeBuilder<DamageableFx>& t) {
  t.template Base<DamageableListener>();
  t.Field("fxOverrideParent", &DamageableFx::fxOverrideParent)
      .Field("hitFx", &DamageableFx::hitFx)
      .Field("dieFx", &DamageableFx::dieFx)
      .Field("healFx", &DamageableFx::healFx);
}

}  // namespace sky
