/*
 * Sends trigger and collision contacts down one path: find the Damageable the collider belongs to,
 * deal the fixed damage, and raise onDoDamages if hit points were removed.
 */
#include "combat/damager_trigger.h"

#include "combat/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace sky {

void DamagerTrigger::OnTriggerEnter(Collider& other) { Touch(other); }

void DamagerTrigger::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Touch(*collision.collider);
}

void DamagerTrigger::Touch(Collider& other) {
  if (Damageable* victim = FindDamageable(other.gameObject())) DoDamages(*victim);
}

void DamagerTrigger::DoDamages(Damageable& victim) {
  if (!enabled()) return;
  // The launcher stays empty, which is fine here because no critical roll is made.
  const int32_t dealt = victim.TakeDamages(enterDamages, DamagerData{Ref<Transform>(&transform()), nullptr, team}, false);
  // Hits on teammates or on the dead return 0 and raise nothing.
  if (dealt > 0) onDoDamages.Raise();
}

}  // namespace sky
