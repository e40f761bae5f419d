/*
 * On death either starts a DelayedDestroy or hands the object to the pools at once; the delay
 * component is switched off at creation and at each reset, ready for the next death.
 */
#include "combat/damageable_destroy.h"

#include "engine/object/game_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

void DamageableDestroy::Awake() {
  DamageableListener::Awake();
  Arm();
}

void DamageableDestroy::Arm() {
  // The countdown runs only after a death.
  if (DelayedDestroy* delayed = delayedDestroy.get()) delayed->SetEnabled(false);
}

void DamageableDestroy::OnDie(const DamageableDieData&) {
  if (DelayedDestroy* delayed = delayedDestroy.get()) {
    delayed->SetEnabled(true);
    // Without this return the object would be released at once and the delay lost.
    return;
  }
  PoolsManager::ReleaseObject(&gameObject());
}

void DamageableDestroy::Reflect(TypeBuilder<DamageableDestroy>& t) {
  t.template Base<DamageableListener>();
  t.Field("delayedDestroy", &DamageableDestroy::delayedDestroy);
}

}  // namespace sky
