/*
 * Ties three forwarding callbacks to a Damageable's events from Awake until OnDestroy, so a
 * derived class overrides only the answers it needs; one that overrides Awake or OnDestroy must
 * call the base version.
 */
#include "combat/damageable_listener.h"

#include "engine/object/game_object.h"

namespace sky {

void DamageableListener::Awake() {
  if (!damageable) damageable = Ref<Damageable>(GetComponent<Damageable>());
  Damageable* d = damageable.get();
  if (!d) return;
  hitToken_ = d->onHit.Add(this, [this](const DamageableHitData& hit) { OnHit(hit); });
  dieToken_ = d->onDie.Add(this, [this](const DamageableDieData& die) { OnDie(die); });
  healToken_ = d->onHeal.Add(this, [this](const DamageableHealData& heal) { OnHeal(heal); });
}

void DamageableListener::OnDestroy() {
  Damageable* d = damageable.get();
  // A Damageable destroyed earlier took its events with it, leaving nothing to remove.
  if (!d) return;
  d->onHit.Remove(hitToken_);
  d->onDie.Remove(dieToken_);
  d->onHeal.Remove(healToken_);
}

}  // namespace sky
