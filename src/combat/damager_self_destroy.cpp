/*
 * Links an object's contact damage to its own Damageable: the event raised after a damaging
 * contact disables the trigger and kills the object, and a pool reset enables the trigger again.
 */
#include "combat/damager_self_destroy.h"

#include "engine/object/game_object.h"

namespace sky {

void DamagerSelfDestroy::Awake() {
  damagerTrigger = Ref<DamagerTrigger>(GetComponent<DamagerTrigger>());
  selfDamageable = Ref<Damageable>(GetComponent<Damageable>());
  if (DamagerTrigger* trigger = damagerTrigger.get(); trigger && selfDamageable)
    trigger->onDoDamages.Add(this, [this] { OnDoDamages(); });
}

void DamagerSelfDestroy::OnDoDamages() {
  // Switched off before the kill, so contacts during a lingering death deal nothing.
  if (DamagerTrigger* trigger = damagerTrigger.get()) trigger->SetEnabled(false);
  if (Damageable* self = selfDamageable.get()) self->Kill();
}

void DamagerSelfDestroy::OnReset() {
  if (DamagerTrigger* trigger = damagerTrigger.get()) trigger->SetEnabled(true);
}

}  // namespace sky
