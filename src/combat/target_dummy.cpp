/*
 * Plays an effect when its damageable is hit or dies, and releases the object to the pool on
 * death.
 */
#include "combat/target_dummy.h"

#include "engine/object/game_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

void TargetDummy::Awake() {
  Damageable* health = damageable.get();
  if (!health) return;
  health->onHit.Add(this, [this](const DamageableHitData& hit) {
    // The effect plays at the damager while that exists, otherwise at the dummy itself.
    Transform* at = hit.damager.damager.get();
    FX::TryPlayInstance(hitFx.get(), at ? at : &transform(), transform().parent());
  });
  health->onDie.Add(this, [this](const DamageableDieData&) {
    FX::TryPlayInstance(deathFx.get(), &transform(), transform().parent());
    PoolsManager::ReleaseObject(&gameObject());
  });
}

}  // namespace sky
